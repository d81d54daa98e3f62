// The base of start and end tags: the tag's name, the element it names and the place in the
// tree the tag's action began at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/MkXxMarkup.h"

class MkElement;

class MkXTag : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXTag)
 public:
  static constexpr std::int32_t kUndeclaredType = 9;
  static constexpr const char* kStartOfElementText = "Start of element ";
  static constexpr const char* kEndTagOfText = "end tag of ";

  MkXTag() = default;

  void Init() override;
  // Whether the unit's content is complete enough to close it (models, mixed content and
  // groups only are tested); with a child, whether what the unit holds before the child is.
  virtual bool ContentComplete(MkDataDSU* unit, MkDataDSU* child);
  // The element of the name in the DTD model, made when missing; 117 when it is undeclared.
  virtual std::int32_t ElementIdOf(const std::string& name);
  // The generic identifier, folded when the syntax folds names; empty without one.
  virtual std::string GetTagName();
  // The enclosing element unit of the current unit becomes current; after the document
  // element the context holds nothing (a fragment's start definition in a fragment parse).
  virtual void CloseCurrent();
  virtual void SaveContext();
  // Error 118 for a unit whose content is not complete.
  void NoteElementStart(MkDataDSU* unit);
  // Its arguments: where the unit stands, what it holds last, and what closes it.
  static std::vector<std::string> ElementStartArguments(MkDataDSU* unit, const std::string& closer);
  // Whether the unit may close without an end tag: its element's declaration lets the end tag
  // be omitted (with the OMITTAG feature on), or it has no end tag (a group, an EMPTY element).
  bool MayOmitEndTag(MkDataDSU* unit);
  // Error 124 at the position: the end tag of the unit's element may not be omitted.
  void NoteEndTagMissing(MkDataDSU* unit, std::int32_t position);
  // Where the tag's reports stand: its name, else the tag itself.
  std::int32_t TagPosition() const;
  static bool IsUndeclaredType(std::int32_t type);
  // XML's tags end with their own delimiter: where the end of the input cut a tag off, just
  // behind what it holds; 0 for a tag that ends. SGML may leave a tag open before the next one.
  std::int32_t UnclosedTagEnd();
  // Error 124 there: the tag close is missing.
  void ReportTagUnclosed(std::int32_t position);

  const std::string& GetName() const { return m_name; }
  std::int32_t GetElementId() const { return m_elementId; }
  MkSGMLDataToken* GetNameToken() const { return m_nameToken; }
  MkDataDSU* GetSavedUnit() const { return m_savedUnit; }
  MkEddData* GetSavedDefinition() const { return m_savedDefinition; }

 protected:
  void SetElementId(std::int32_t id) { m_elementId = id; }

 private:
  std::string m_name;
  std::int32_t m_elementId = 0;
  MkSGMLDataToken* m_nameToken = nullptr;
  MkDataDSU* m_savedUnit = nullptr;
  MkEddData* m_savedDefinition = nullptr;
};
