// One walk of the TeX output over a unit and its subtree. The writer knows no TeX: every text it
// adds comes from the TeX map (MkTeXForms); it settles the order of the walk, which table is
// asked where and under which key. An element unit writes, in order: its opening maths
// delimiter, its start text, the sibling pass of its enclosing element when it is a trigger,
// its lead pass, its main pass, its tail pass, its end text and its closing delimiter. Groups
// are looked through everywhere; items write their own TeX (text as stored, entity texts through
// the map).
//
// The walk keeps what it counted: each element's children are numbered once, however often
// their positions are asked. A sibling pass enters each (trigger, sibling) pair once per walk,
// so a map whose sibling wrappers lead back to the trigger still ends.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class MkDataDSU;
class MkManager;
class MkStream;
class MkTeXForms;

class MkTeXWriter {
 public:
  // The table text byte that stands for a line break, and what it is written as.
  static constexpr unsigned char kLineBreakMark = 0xA3;
  static constexpr std::string_view kLineBreak = "\r\n";
  // The element and attribute names of the mathematics document type that choose keys.
  static constexpr std::string_view kMathFragment = "MATHFRAG";
  static constexpr std::string_view kMathDocument = "MATHSDTD";
  static constexpr std::string_view kReference = "REF";
  static constexpr std::string_view kCitation = "CITEREF";
  static constexpr std::string_view kEmphasis = "EMPH";
  static constexpr std::string_view kFraction = "FRACTION";
  static constexpr std::string_view kPlus = "PLUS";
  static constexpr std::string_view kTimes = "TIMES";
  static constexpr std::string_view kMinus = "MINUS";
  static constexpr std::string_view kSquareRoot = "SQR";
  static constexpr std::string_view kMath = "M";
  static constexpr std::string_view kEquation = "E";
  static constexpr std::string_view kEquationArray = "EA";
  static constexpr std::string_view kIdAttribute = "ID";
  static constexpr std::string_view kTypeAttribute = "TYPE";
  static constexpr std::string_view kRefIdAttribute = "REFID";
  static constexpr std::string_view kLayoutAttribute = "LAYOUT";
  // The values that choose the second delimiters of "E" and the second texts of FRACTION.
  static constexpr std::string_view kSetOut = "SetOut";
  static constexpr std::string_view kScriptStyle = "SCRIPTSTYLE";
  // The delimiter numbers: closing, the second closing; an opening one adds kOpening.
  static constexpr std::int32_t kClosing = 1;
  static constexpr std::int32_t kSecondClosing = 2;
  static constexpr std::int32_t kOpening = 2;

  MkTeXWriter(MkTeXForms& forms, std::intptr_t context, std::int32_t command, MkStream& stream,
              MkManager* doc);

  // The unit's TeX: an element unit as above; any other unit its children's.
  void Generate(MkDataDSU* unit);

  // A table text with each line-break mark written as CR LF; nothing for null.
  static void WriteTableText(MkStream& stream, const std::string* text);

 private:
  enum class Pass { kLead, kSibling, kTail };

  // What the writer sees in a unit.
  static bool IsElement(MkDataDSU* unit);
  static bool IsGroup(MkDataDSU* unit);
  static std::string_view NameOf(MkDataDSU* unit);
  // The nearest element unit above; null for a top-level element (the root has no name).
  static MkDataDSU* Enclosing(MkDataDSU* unit);
  // 1 for the elements "M", "E" and "EA", else 0.
  static std::int32_t KeyFlag(std::string_view name);

  void Write(const std::string* text) { WriteTableText(m_stream, text); }
  void GenerateElement(MkDataDSU* unit);
  void GenerateItem(MkDataDSU* unit);

  // The 1-based place of an element child among its enclosing element's element children.
  std::int32_t Position(MkDataDSU* child, MkDataDSU* parent);
  void Number(MkDataDSU* unit, std::int32_t& count);
  // Some element child (groups looked into) is a trigger element.
  bool HasTriggerChild(MkDataDSU* unit);
  bool IsMath(MkDataDSU* unit);
  bool IsContext(MkDataDSU* unit);

  void MathDelimiter(MkDataDSU* unit, bool opening);
  void StartText(MkDataDSU* unit);
  void EndText(MkDataDSU* unit);
  // The number of the start and end texts of FRACTION, PLUS, TIMES and MINUS.
  std::int32_t OperatorKey(MkDataDSU* unit, std::string_view name);

  void MainChild(MkDataDSU* child, MkDataDSU* parent);
  void SiblingPass(MkDataDSU* trigger, MkDataDSU* parent);
  // One pass's step for each child of `unit`, groups looked through; `parent` is the element
  // whose children they are.
  void PassChildren(Pass pass, MkDataDSU* unit, MkDataDSU* parent, MkDataDSU* trigger);
  std::int32_t WrapperNumber(Pass pass, MkDataDSU* child, MkDataDSU* parent);

  MkTeXForms& m_forms;
  std::intptr_t m_context;
  std::int32_t m_command;
  MkStream& m_stream;
  MkManager* m_doc;
  // Each element child's position, for the elements already counted.
  std::unordered_map<const MkDataDSU*, std::int32_t> m_positions;
  std::unordered_map<const MkDataDSU*, bool> m_counted;
  std::unordered_map<const MkDataDSU*, bool> m_triggerChild;
  std::set<std::pair<const MkDataDSU*, const MkDataDSU*>> m_siblingsEntered;
};
