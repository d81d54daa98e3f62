// The character-class table of a document syntax: class flags, a name, an attached object and a
// link per single-byte code, and the questions the parser asks about a character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "syntax/MkCharClasses.h"

class MkDelimiters;
class MkHandle;
class MkSGMLDelimiter;

// Every code 0-255 has its entry, 255 included. A code argument taken by reference is replaced
// by the code its links lead to where the operation says so. The table stores nothing: a
// document syntax builds it anew whenever it is built or read.
class MkCharVerify : public MkSharedData {
  VK_DECLARE_CLASS(MkCharVerify)
 public:
  static constexpr int kCodes = 256;

  // Flag bits of a code's word.
  static constexpr std::uint32_t kShunnedBit = 0x100;
  static constexpr std::uint32_t kNonSGMLBit = 0x200;
  static constexpr std::uint32_t kObjectBit = 0x400;
  static constexpr std::uint32_t kDigitBit = 0x800;
  static constexpr std::uint32_t kSpecialBit = 0x1000;
  static constexpr std::uint32_t kLCLetterBit = 0x2000;
  static constexpr std::uint32_t kUCLetterBit = 0x4000;
  static constexpr std::uint32_t kLinkedBit = 0x8000;
  static constexpr std::uint32_t kLCNmCharBit = 0x10000;
  static constexpr std::uint32_t kLCNmStrtBit = 0x20000;
  static constexpr std::uint32_t kUCNmCharBit = 0x40000;
  static constexpr std::uint32_t kUCNmStrtBit = 0x80000;
  static constexpr std::uint32_t kDataCharBit = 0x100000;
  static constexpr std::uint32_t kDelimCharBit = 0x200000;
  static constexpr std::uint32_t kFunCharBit = 0x400000;
  static constexpr std::uint32_t kMSICharBit = 0x800000;
  static constexpr std::uint32_t kMSOCharBit = 0x1000000;
  static constexpr std::uint32_t kMSSCharBit = 0x2000000;
  static constexpr std::uint32_t kREBit = 0x4000000;
  static constexpr std::uint32_t kRSBit = 0x8000000;
  static constexpr std::uint32_t kSepCharBit = 0x10000000;
  static constexpr std::uint32_t kSpaceBit = 0x20000000;
  // FUNCHAR to SPACE.
  static constexpr std::uint32_t kFunctionBits = 0x3FC00000;

  // For the factory, which then runs Init: an empty table of this class.
  MkCharVerify() = default;

  // No delimiters link, setting 3, the group lists, every code cleared, then FillDefaults.
  void Init() override;
  // Every flag cleared, every attached object and name deleted.
  void Destroy() override;
  std::int16_t GetClassId() const override;

  virtual void UpdateDelimiterChars();
  virtual void SetGroupLists();
  // Follows the links from the code; `status` ends as 280 (ordinary), 278 (undefined),
  // 65535 (non-SGML) or 65534 (attached object). A chain that does not end counts as undefined.
  virtual std::uint8_t Resolve(std::uint8_t code, std::uint16_t& status);
  // The flag word of the resolved code, which is written back.
  virtual std::uint32_t FlagsOf(std::uint8_t& code);
  virtual std::uint16_t ClassOf(std::uint8_t& code, std::int32_t functionFirst);
  // ClassOf (code, 1): the character reader's question.
  virtual std::uint16_t Classify(std::uint8_t& code);
  // The same for a code whose answer is known already, inline: the reader asks for every
  // character it reads.
  std::uint16_t ClassifyKnown(std::uint8_t& code) {
    const std::uint32_t known = m_classified[code];
    if (!known) return Classify(code);
    code = static_cast<std::uint8_t>(known >> 16);
    return static_cast<std::uint16_t>(known);
  }
  // The lowest code named so; 0 when none.
  virtual std::uint8_t CodeOfName(const MkHandle* name);
  // The lowest code of a function class 261-270; 0 when none or for another class.
  virtual std::uint8_t FirstCodeOfClass(std::uint16_t charClass);
  // The delimiter set's LongestMatchAfter; none without a delimiter set.
  virtual MkSGMLDelimiter* LongestDelimiter(MkHandle* text, std::uint8_t c);
  // The length of the longest delimiter string of the set; 0 without a delimiter set.
  virtual std::int32_t LongestDelimiterLength();
  // Whether a delimiter of the role may begin with the code; true without a delimiter set.
  bool DelimiterMayBeginWith(std::int32_t role, std::uint8_t c);
  // The delimiter set the table answers from; null without one.
  MkDelimiters* GetDelimiters() {
    if (!m_delimiters) m_delimiters = OwnerDelimiters();
    return m_delimiters;
  }
  // Grows whenever a code's class may have changed.
  std::uint64_t GetClassVersion() const { return m_classVersion; }
  // Every character of every delimiter string becomes a delimiter character.
  virtual void MarkDelimiterChars();
  virtual bool IsDelimiterChar(std::uint8_t& code);
  virtual bool IsFunctionChar(std::uint8_t& code);
  virtual bool IsSeparatorChar(std::uint8_t& code);
  // Defined, SGML, no attached object, and not a shunned character without a function class.
  virtual bool IsSignificantChar(std::uint8_t& code);
  // False for a group outside 101-106.
  virtual bool IsInGroup(std::int16_t group, std::uint8_t code);
  virtual bool ClassInList(const std::uint16_t* list, std::int32_t length, std::int32_t functionFirst,
                           std::uint8_t code);
  virtual bool GroupHasClass(std::int16_t group, std::uint16_t charClass);
  // Replaces the word; the highest code rises to the code.
  virtual void SetFlags(std::uint8_t code, std::uint32_t word);
  virtual std::int32_t HighestCode();
  // A link to the code itself is not stored. The linked bit is the caller's (SetFlags).
  virtual void SetLink(std::uint8_t code, std::uint8_t target);
  // A copy of the object (its Clone), replacing one attached before; null does nothing.
  virtual void AttachObject(std::uint8_t code, MkBasicData* object);
  virtual void SetNonSGML(std::uint8_t code);
  virtual void SetShunned(std::uint8_t code, std::int32_t on);
  virtual bool IsShunned(std::uint8_t code);
  // A copy of the name; null deletes the stored name.
  virtual void SetName(std::uint8_t code, const MkHandle* name);
  // The stored name, not a copy; null when none.
  virtual MkHandle* NameOf(std::uint8_t code);
  virtual void AddBasicClass(std::uint8_t code, std::uint16_t charClass);
  // The code's function class becomes `charClass` (at most one at a time), and its name `name`.
  virtual void SetFunctionClass(std::uint8_t code, std::uint16_t charClass, const MkHandle* name);
  virtual void AddNameClass(std::uint8_t code, std::uint16_t charClass);
  virtual std::uint16_t BasicClass(std::uint8_t& code);
  virtual std::uint16_t FunctionClass(std::uint8_t& code);
  virtual std::uint16_t NameClass(std::uint8_t& code);
  virtual std::uint16_t ClassOfResolved(std::uint8_t& code, std::int32_t functionFirst);
  // Empty here; the SGML and XML tables fill themselves.
  virtual void FillDefaults();
  virtual void SetSetting(std::int32_t value);
  virtual std::int32_t GetSetting();
  virtual std::uint32_t FunctionBit(std::uint16_t charClass);
  virtual std::uint32_t NameBit(std::uint16_t charClass);
  virtual std::uint32_t BasicBit(std::uint16_t charClass);

  // The flag word of the code as given, no link followed.
  std::uint32_t WordOf(std::uint8_t code) const { return m_flags[code]; }

 protected:
  // Both default fills, up to the data characters of the codes above 128.
  void FillCommon(bool xml);
  // What a default fill leaves in a cleared table: every code's word, the highest code and the
  // names (no link and no attached object). The defaults never change: a class works them out
  // for its first table and copies them into every later one.
  struct Filled {
    std::array<std::uint32_t, kCodes> flags{};
    std::int32_t highest = 0;
    std::vector<std::pair<std::uint8_t, std::string>> names;
  };
  Filled KeepFill() const;
  // Into a table just cleared.
  void TakeFill(const Filled& filled);
  void ClearTable();
  // The delimiter set of the owning document syntax.
  MkDelimiters* OwnerDelimiters();

  MkDelimiters* m_delimiters = nullptr;  // not owned

 private:
  struct Record {
    MkOwner<MkBasicData> object;
    MkOwner<MkHandle> name;
    std::uint8_t link = 0;
  };
  struct Group {
    std::int32_t first;
    std::int32_t length;
  };
  static Group GroupSpan(std::int16_t group);
  // The reader classifies every character it reads: the answer per code is kept until a code's
  // flags or link change. 0 is not known yet; else the known bit, the resolved code, the class.
  static constexpr std::uint32_t kClassKnownBit = 0x80000000;
  void ForgetClasses() {
    // Unique across tables: what was kept of one table is never taken for another's.
    m_classVersion = ++s_classVersions;
    // A table is filled code by code: the answers are cleared once, not at every code.
    if (!m_classesKept) return;
    m_classified.fill(0);
    m_firstOfClass.fill(kFirstCodeUnknown);
    m_classesKept = false;
  }
  // The lowest code of each function class, asked for each separator the parser normalises;
  // kept like the classes.
  static constexpr std::int16_t kFirstCodeUnknown = -1;
  static constexpr std::size_t kFunctionClasses = MkCharClass::kMSSChar - MkCharClass::kDataChar + 1;

  static inline std::uint64_t s_classVersions = 0;
  std::uint64_t m_classVersion = 0;
  std::int32_t m_highest = 0;
  std::array<std::uint32_t, kCodes> m_flags{};
  std::array<Record, kCodes> m_records{};
  std::int32_t m_setting = 3;
  std::array<std::uint16_t, 34> m_groups{};
  std::array<std::uint32_t, kCodes> m_classified{};
  bool m_classesKept = false;  // an answer was kept since they were last cleared
  std::array<std::int16_t, kFunctionClasses> m_firstOfClass = [] {
    std::array<std::int16_t, kFunctionClasses> unknown{};
    unknown.fill(kFirstCodeUnknown);
    return unknown;
  }();
};
