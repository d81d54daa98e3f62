/*
 * Builds the tree of units for the document instance: text and new elements are put under the unit
 * that the parse context holds as current. Setup fetches the context and the syntax; the current
 * unit is asked for anew at each use, since opening an element or checking its place moves it.
 * CheckPlacement asks the definition model whether an element may follow and may move the current
 * unit up to a group, from which an OpenElement without a parent then starts. PlaceElement makes
 * the group units in between, and failures are reported with the path of open elements.
 */
#include "parser/MkXxMarkup.h"

#include <utility>
#include <vector>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vassert.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrML.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXxMarkup, MkXxCheck)

void MkXxMarkup::Init() {
  MkXxCheck::Init();
  m_docContext = nullptr;
  m_syntax = nullptr;
}

void MkXxMarkup::Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  MkXxCheck::Setup(token, coordinator, clause);
  // Under a context that is no MkParseMgrML there is no document context: CurrentUnit is then null
  // and AddChars drops its text.
  auto* manager = vcast<MkParseMgrML>(GetContext());
  m_docContext = manager ? manager->GetDocParseContext() : nullptr;
  m_syntax = GetDocSyntaxMgr();
}

// Units of groups have definitions without a name, so the search goes on to the enclosing element;
// a unit without a definition is treated the same way.
MkDataDSU* MkXxMarkup::ElementUnitOf(MkDataDSU* unit) {
  if (!unit) return nullptr;
  MkEddData* definition = unit->GetDefinition();
  if (definition && definition->IsNamed()) return unit;
  return unit->EnclosingElement();
}

MkDataDSU* MkXxMarkup::CurrentUnit() { return m_docContext ? m_docContext->GetUnit() : nullptr; }

MkEddData* MkXxMarkup::CurrentDefinition() { return m_docContext ? m_docContext->GetDefinition() : nullptr; }

MkDataDSU* MkXxMarkup::CurrentElementUnit() { return ElementUnitOf(CurrentUnit()); }

// A group without an enclosing named node answers with its own content type, and a null definition
// with 0.
std::int32_t MkXxMarkup::ContentTypeOf(MkEddData* definition) {
  if (definition && !definition->IsNamed())
    if (MkEddData* named = definition->EnclosingNamedNode()) definition = named;
  return definition ? definition->GetContentType() : 0;
}

// The handle is owned here and released on return; AddChars gets only a view of its characters.
void MkXxMarkup::AddText(MkOwner<MkHandle> text) {
  const std::string* chars = text ? text->GetText() : nullptr;
  if (chars) AddChars(*chars);
}

void MkXxMarkup::AddChars(std::string_view text) {
  MkDataDSU* unit = CurrentUnit();
  if (text.empty() || !unit) return;
  // Done before the text is stored, so record ends are noted whether the text joins an existing
  // item or starts a new one.
  NoteRecordEnds(text);
  // Text that follows text (across a comment or a reference's end) joins it: only the last
  // child is looked at, so a wide element costs no more per text than a narrow one.
  auto* last = vcast<MkDataItem>(unit->LastChild());
  // With "ab" as the last child, adding "cd" leaves one item "abcd"; if an element stands last, a
  // new text item follows it.
  if (last && last->GetKind() == MkUnitKind::kTextItem) {
    if (auto* data = vcast<MkDataText>(last->GetData())) {
      data->AppendChars(text);
      return;
    }
  }
  MkEddData* definition = unit->GetDefinition();
  auto* compound = new MkDataCompound(unit, nullptr, definition ? definition->GetKey() : 0);
  compound->AppendChars(text);
  unit->AppendText(compound);
}

void MkXxMarkup::NoteRecordEnds(std::string_view text) {
  // XML has no record-end rules: a CR in its text came from "&#13;" and is kept.
  if (InXML()) return;
  MkEddInfo* model = GetDefinitions();
  const std::uint8_t re = model ? model->FunctionCharacter(MkCharClass::kRE) : 0;
  // Zero means that no record end is known; searching for it would match a NUL character in the
  // text.
  if (re == 0 || text.find(static_cast<char>(re)) == std::string_view::npos) return;
  if (MkParseMgr* manager = GetContext()) manager->NoteRecordEndText();
}

void MkXxMarkup::AddTokenText(MkSGMLDataToken* token) {
  if (!token || token->GetLength() <= 0) return;
  const MkHandle* text = token->Text();
  if (const std::string* chars = text ? text->GetText() : nullptr) AddChars(*chars);
}

// Without a parent the unit becomes a top unit of the parse manager, and kind is not looked at.
MkDataDSU* MkXxMarkup::PlaceElement(MkEddData* definition, std::int16_t kind, MkDataDSU* parent) {
  if (!parent) {
    auto* manager = vcast<MkParseMgr>(GetContext());
    auto unit = MkAdopt(new MkDataDSU(MkUnitKind::kElement, definition, nullptr));
    MkDataDSU* made = unit.get();
    if (manager) manager->AddTopUnit(std::move(unit));
    return made;
  }
  // The nodes between the parent's definition and the new one: the group units on the way, the
  // last child reused when it is the unit of a group that does not repeat, the others made.
  std::vector<MkEddData*> path;
  MkEddData* top = parent->GetDefinition();
  // The path runs from the new definition upwards. For D in group g2 in group g1 of the parent's
  // definition it is D, g2, g1. It stays empty when the definition is the parent's own.
  for (MkEddData* node = definition; node && node != top; node = vcast<MkEddData>(node->GetParent()))
    path.push_back(node);
  // The topmost node must hang directly under the parent's definition; otherwise the climb ran out
  // of the model without meeting it, and nothing has been made yet.
  if (path.empty() || vcast<MkEddData>(path.back()->GetParent()) != top) return nullptr;
  MkDataDSU* at = parent;
  // Goes down from the outermost group and stops before path[0], the element itself: for D, g2, g1
  // it handles g1, then g2.
  for (std::size_t i = path.size(); i-- > 1;) {
    auto* last = vcast<MkDataDSU>(at->LastChild());
    // A repeatable group gets a new unit here even if its last one is still open. To go on inside
    // that one, its unit must be passed as the parent, as happens after CheckPlacement has made it
    // current.
    if (last && last->GetDefinition() == path[i] && !last->IsItem() && !path[i]->IsRepeatable()) {
      at = last;
      continue;
    }
    auto* group = new MkDataDSU(MkUnitKind::kElement, path[i], at);
    at->AppendUnit(group);
    at = group;
  }
  // Only the included kind is kept; any other value makes a plain element.
  auto* made = new MkDataDSU(kind == MkUnitKind::kIncludedElement ? kind : MkUnitKind::kElement, definition, at);
  at->AppendUnit(made);
  return made;
}

MkDataDSU* MkXxMarkup::OpenElement(MkEddData* definition, std::int16_t kind, MkDataDSU* parent) {
  // If there is no current unit either, parent stays null and PlaceElement makes a top unit.
  if (!parent) parent = CurrentUnit();
  MkDataDSU* made = definition ? PlaceElement(definition, kind, parent) : nullptr;
  if (made) {
    // The attributes are created before the unit becomes current.
    made->CreateParsedAttributes();
    if (m_docContext) m_docContext->SetUnit(made, GetContext());
    return made;
  }
  // Without a definition there is no name to report, so only a position is given: the token's
  // start, or 1 when there is no token.
  if (!definition) {
    ReportError(MkContentError::kNoPlace, GetTokenTree() ? GetTokenTree()->GetStart() : 1, MkSeverity::kFatal, {});
    return nullptr;
  }
  std::string name = ElementNameOf(definition);
  if (name.empty()) name = kUnknownElementText;
  ReportErrorWithArgs(MkContentError::kNotPlaced, GetTokenTree(), MkSeverity::kFatal, {name, GetContextText()});
  return nullptr;
}

// A unit needs a definition, and so does the new element; both are asserted once a unit is given.
std::int32_t MkXxMarkup::CheckPlacement(MkEddData* definition, MkDataDSU* unit) {
  MkEddData* last = unit ? unit->GetDefinition() : nullptr;
  if (!unit) return MkEddData::kAllowed;
  VAREK_ASSERT(definition && last);
  auto* anchor = vcast<MkEddData>(last->CommonAncestor(definition));
  std::int32_t verdict = anchor ? anchor->CheckFollow(last, definition) : MkEddData::kBadConnector;
  // kNotAllowed is no refusal here: like kAllowed it ends the climb and lets the current unit
  // move. Other verdicts are taken to the next group up, until the named element has answered; a
  // climb that runs out of parents keeps the last verdict.
  while (anchor && verdict != MkEddData::kAllowed && verdict != MkEddData::kNotAllowed && !anchor->IsNamed()) {
    anchor = vcast<MkEddData>(anchor->GetParent());
    if (anchor) verdict = anchor->CheckFollow(last, definition);
  }
  if (verdict != MkEddData::kAllowed && verdict != MkEddData::kNotAllowed) return verdict;
  // The new element belongs under the unit of the group both stand in: that unit is where the
  // parse now is, whatever group units below it the unit after which it comes had opened.
  for (auto* above = vcast<MkDataDSU>(unit->GetParent()); above && anchor; above = vcast<MkDataDSU>(above->GetParent()))
    if (above->GetDefinition() == anchor) {
      if (m_docContext) m_docContext->SetUnit(above, GetContext());
      break;
    }
  return verdict;
}

bool MkXxMarkup::IsLineEnd(char c) {
  if (!m_syntax) return c == '\n' || c == '\r';
  // char may be signed, so without the cast a code above 127 would be negative and never equal the
  // syntax's code.
  const auto byte = static_cast<std::uint8_t>(c);
  return byte == m_syntax->FirstCodeOfClass(static_cast<std::int16_t>(MkCharClass::kRE)) ||
         byte == m_syntax->FirstCodeOfClass(static_cast<std::int16_t>(MkCharClass::kRS));
}

// Only a single line end is insignificant: two line ends, or one space, count as significant text.
bool MkXxMarkup::IsSignificantText(MkHandle* text) {
  if (!text) return false;
  if (m_syntax) m_syntax->NormaliseRecordEnds(text);
  const std::int32_t length = text->Length();
  if (length == 0) return false;
  return !(length == 1 && IsLineEnd(text->CharAt(1)));
}

bool MkXxMarkup::TakeSignificantText(MkSGMLDataToken* token) {
  if (!token) return false;
  MkHandle* text = token->Text();
  const bool significant = IsSignificantText(text);
  // Normalising may have changed the text's length, so the token's length is set again to match
  // it.
  token->SetLength(text ? text->Length() : 0);
  return significant;
}

// Looks at the unit's own text items only; text inside child elements does not count.
bool MkXxMarkup::HasNonBlankText(MkDataDSU* unit) {
  const std::int32_t count = unit ? unit->ChildCount() : 0;
  for (std::int32_t i = count; i >= 1; --i) {
    auto* item = vcast<MkDataItem>(unit->ChildAt(i));
    if (!item || item->GetKind() != MkUnitKind::kTextItem) continue;
    auto* data = vcast<MkDataText>(item->GetData());
    if (data && !data->IsBlank()) return true;
  }
  return false;
}

std::string MkXxMarkup::ElementNameOf(MkEddData* definition) {
  if (definition && !definition->IsNamed()) definition = definition->EnclosingNamedNode();
  MkHandle* name = definition ? definition->GetName() : nullptr;
  const std::string* text = name ? name->GetText() : nullptr;
  return text ? *text : std::string();
}

// Goes from the innermost element outwards and puts each name in front: "c", then "b>c", then
// "a>b>c". Only a null unit gives kNoContextText; a unit with no element around it gives an empty
// text.
std::string MkXxMarkup::MakeContextText(MkDataDSU* unit) {
  if (!unit) return kNoContextText;
  std::string text;
  for (MkDataDSU* at = ElementUnitOf(unit); at; at = at->EnclosingElement()) {
    const std::string name = ElementNameOf(at->GetDefinition());
    text = text.empty() ? name : name + ">" + text;
  }
  return text;
}

std::string MkXxMarkup::GetContextText() { return MakeContextText(CurrentUnit()); }
