// The base of the checks of the document instance: the open unit of the parse context, the
// making of element units, the adding of text and the context text that names the open
// elements in reports.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "parser/MkXxCheck.h"

class MkDataDSU;
class MkDocParseContext;
class MkDocSyntaxMgr;
class MkEddData;
class MkHandle;

class MkXxMarkup : public MkXxCheck {
  VK_DECLARE_CLASS(MkXxMarkup)
 public:
  // How deep units may nest (an element and each group unit between it and its parent count
  // one): past it the parse fails rather than build a tree the editor's recursive passes cannot
  // walk.
  static constexpr std::int32_t kMaxNesting = 2000;
  static constexpr const char* kNoContextText = "No Context available";
  static constexpr const char* kUnknownElementText = "Unknown Element";

  MkXxMarkup() = default;

  void Init() override;
  void Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) override;

  // The unit itself when its definition names an element, else its enclosing element unit.
  static MkDataDSU* ElementUnitOf(MkDataDSU* unit);
  MkDataDSU* CurrentElementUnit();
  MkDataDSU* CurrentUnit();
  MkEddData* CurrentDefinition();
  // The content type of the definition, or of its enclosing element's when it is a group.
  static std::int32_t ContentTypeOf(MkEddData* definition);
  // Appended to the current unit: to its last child when that is a text item, else as a new
  // text item. Only the end of the unit is looked at.
  virtual void AddText(MkOwner<MkHandle> text);
  // The same for characters the caller keeps.
  void AddChars(std::string_view text);
  // The token keeps its text: it is copied into the tree, and reused with the token.
  virtual void AddTokenText(MkSGMLDataToken* token);
  // Tells the parse when the text holds the syntax's record end.
  void NoteRecordEnds(std::string_view text);
  // A new element unit of the definition behind the last child of the parent (the current
  // unit without one), with the group units between the two; none at all for the document
  // element, which goes to the parse manager. The new unit becomes current.
  virtual MkDataDSU* OpenElement(MkEddData* definition, std::int16_t kind, MkDataDSU* parent);
  // The unit made and placed, behind everything the parent holds; none when the definition
  // lies outside the parent's model.
  MkDataDSU* PlaceElement(MkEddData* definition, std::int16_t kind, MkDataDSU* parent);
  MkDataDSU* OpenElementHere(MkEddData* definition, std::int16_t kind) {
    return OpenElement(definition, kind, nullptr);
  }
  // The model's verdict on an element of the definition after the unit (an element child of
  // the unit it would go into): 0 allowed, 2 what stands before it is incomplete, another code
  // refused. Asked of the nearest group above both, then of the groups above it while they
  // refuse, up to the element whose model they belong to. Without a unit: allowed. Unless
  // refused, the unit of the group that answered becomes the current unit.
  virtual std::int32_t CheckPlacement(MkEddData* definition, MkDataDSU* unit);
  // Record ends normalised in place; significant unless empty or one line end.
  virtual bool IsSignificantText(MkHandle* text);
  virtual bool TakeSignificantText(MkSGMLDataToken* token);
  virtual bool HasNonBlankText(MkDataDSU* unit);
  // The path of element names down to the unit's element, "a>b>c".
  static std::string MakeContextText(MkDataDSU* unit);
  std::string GetContextText();
  // The element's name of the definition, of its enclosing element for a group.
  static std::string ElementNameOf(MkEddData* definition);
  bool IsLineEnd(char c);

  MkDocParseContext* GetDocContext() const { return m_docContext; }
  MkDocSyntaxMgr* GetSyntaxMgr() const { return m_syntax; }

 private:
  MkDocParseContext* m_docContext = nullptr;
  MkDocSyntaxMgr* m_syntax = nullptr;
};
