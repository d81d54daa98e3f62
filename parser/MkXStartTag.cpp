/*
 * Places the element of a start tag in the document being built. CheckStartTag saves the open
 * unit, turns the name into an element id, looks for a definition in the open element's model and
 * opens a unit for it; without an open unit PlaceDocumentElement decides instead. Attributes and
 * the closing step come last because they work on the unit just opened, and a failed step returns
 * before either of them runs.
 */
#include "parser/MkXStartTag.h"

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXAttListInst.h"

VK_DEFINE_CLASS(MkXStartTag, MkXTag)

void MkXStartTag::Init() {
  MkXTag::Init();
  m_kind = MkUnitKind::kElement;
}

bool MkXStartTag::IsEmptyElementTag() { return FindFirst(GetTokenTree(), kEmptyTagClose) != nullptr; }

bool MkXStartTag::CheckNesting() {
  std::int32_t depth = 0;
  // Counts the current unit and its ancestors, group units included, and gives up one step past
  // the bound, so a deep tree costs no more. If the bound were 3, two open units would let another
  // element in and three would not.
  for (MkData* at = CurrentUnit(); at && depth <= kMaxNesting; at = at->GetParent()) ++depth;
  if (depth < kMaxNesting) return true;
  ReportErrorWithArgs(MkContentError::kTooDeep, GetNameToken(), MkSeverity::kFatal, {GetName()});
  return false;
}

bool MkXStartTag::AfterOpen() {
  MkDataDSU* unit = CurrentUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  const bool empty = definition && definition->GetContentType() == MkContentType::kEmpty;
  // The flag is true only when a definition was found, which needs a unit, so the pointer is not
  // null here.
  if (empty) unit->EnsureItemChild(1);
  // An EMPTY element written with a start and an end tag stays open until its end tag, which
  // XML allows with nothing between the two.
  if (!IsEmptyElementTag()) return false;
  // An empty-element tag is the element's whole content, so its model must be satisfied by nothing
  // at all. A failure is reported, yet the element is still closed, which keeps later tags at the
  // right level.
  if (!empty && !ContentComplete(unit, nullptr)) NoteElementStart(unit);
  CloseCurrent();
  return true;
}

void MkXStartTag::ProcessAttributes() {
  MkSGMLDataToken* list = FindFirst(GetTokenTree(), kAttSpecListCode);
  auto check = MkMake<MkXAttListInst>();
  // The list may be null when the tag has no attribute specifications; the check runs all the
  // same.
  check->Setup(list, GetCoordinator(), GetClause());
  check->SetTag(GetTokenTree());
  check->DoXCheck();
}

MkEddData* MkXStartTag::FindDefinitionIn(MkDataDSU* unit) {
  return unit ? FindDefinitionForUnits(unit, unit->LastElementChild(MkUnitKind::kElement)) : nullptr;
}

MkEddData* MkXStartTag::FindDefinition(MkEddData* parent, MkEddData* last) {
  if (!parent) return nullptr;
  const std::int32_t id = GetElementId();
  // With a model such as (a+, b) and an a already present, another a stays on the same definition,
  // while a b goes to NextPosition, which searches on from the last one.
  if (last && last->GetElementId() == id && last->IsRepeatable()) return last;
  return vcast<MkEddData>(parent->NextPosition(id, last, 1, 0));
}

MkEddData* MkXStartTag::FindDefinitionForUnits(MkDataDSU* parent, MkDataDSU* last) {
  return FindDefinition(parent ? parent->GetDefinition() : nullptr, last ? last->GetDefinition() : nullptr);
}

MkEddData* MkXStartTag::FindDefinitionAbove(MkDataDSU* unit) {
  MkDataDSU* last = unit ? unit->LastElementChild(MkUnitKind::kElement) : nullptr;
  // The last element stays the same while the loop climbs, so each outer group is searched for a
  // place behind that same element.
  for (MkDataDSU* at = unit; at; at = vcast<MkDataDSU>(at->GetParent())) {
    if (MkEddData* found = FindDefinitionForUnits(at, last)) return found;
    MkEddData* definition = at->GetDefinition();
    // A named definition belongs to an element, not a group. Its own model has just been searched,
    // and going further would place the tag outside the open element.
    if (!definition || definition->IsNamed()) return nullptr;
  }
  return nullptr;
}

bool MkXStartTag::PlaceDocumentElement() {
  MkParseMgr* manager = GetContext();
  const bool fragment = manager && manager->IsFragment();
  // A fragment is a run of elements where the reference stood, as many as its place takes.
  if (manager && !fragment && manager->TopUnitCount() > 0) {
    ReportErrorWithArgs(MkContentError::kSecondDocumentElement, GetNameToken(), MkSeverity::kFatal, {GetName()});
    return false;
  }
  MkEddData* start = CurrentDefinition();
  if (fragment) {
    // The start definition itself, else a place in its model: the search of a named
    // definition alone stops at it.
    MkNode* found = start ? start->FindElementInModel(GetElementId(), 0, 0, 1) : nullptr;
    if (!found && start) found = start->FindElementInModel(GetElementId(), 0, 1, 1);
    if (auto* definition = vcast<MkEddData>(found)) return OpenElementHere(definition, GetKind()) != nullptr;
  } else if (MkEddData* root = GetDefinitions() ? GetDefinitions()->GetTreeRoot() : nullptr) {
    // Outside a fragment only the root of the definition tree may start the document; another
    // element falls through to the report below.
    if (root->GetElementId() == GetElementId()) return OpenElementHere(root, GetKind()) != nullptr;
  }
  ReportErrorWithArgs(MkContentError::kNoDocumentElement, GetNameToken(), MkSeverity::kFatal,
                      {GetName(), kNoCurrentContextText});
  return false;
}

void MkXStartTag::CheckStartTag() {
  SaveContext();
  const std::string name = GetTagName();
  SetElementId(ElementIdOf(name));
  // ElementIdOf gives 0 when no element can be had. An undeclared element with a usable id was
  // reported there already and still goes on to placement.
  if (GetElementId() < 1) {
    ReportErrorWithArgs(MkContentError::kUndeclaredElement, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  MkDataDSU* unit = GetSavedUnit();
  if (!unit) {
    if (!PlaceDocumentElement()) return;
  } else {
    if (!CheckNesting()) return;
    MkEddData* found = FindDefinitionIn(unit);
    if (!found) {
      ReportErrorWithArgs(MkContentError::kNotAllowed, GetNameToken(), MkSeverity::kFatal,
                          {name, MakeContextText(unit)});
      return;
    }
    if (!OpenElement(found, GetKind(), unit)) return;
  }
  // Attributes go first, since AfterOpen may close the element and make its parent current again.
  ProcessAttributes();
  AfterOpen();
}
