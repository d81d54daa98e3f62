#include "parser/MkXStartTagSGML.h"

#include <utility>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXAttListInstSGML.h"
#include "parser/MkXEndTagSGML.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModes.h"

VK_DEFINE_CLASS(MkXStartTagSGML, MkXStartTag)

void MkXStartTagSGML::DoXCheck() {
  CheckStartTag();
  ReleaseTokens();
}

std::string MkXStartTagSGML::WrittenText(MkSGMLDataToken* token) {
  if (!token) return {};
  if (token->ChildCount() == 0) {
    MkHandle* text = token->GetLength() > 0 ? token->Text() : nullptr;
    const std::string* chars = text ? text->GetText() : nullptr;
    return chars ? *chars : std::string();
  }
  std::string out;
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) out += WrittenText(token->ChildToken(i));
  return out;
}

std::string MkXStartTagSGML::TagText() { return WrittenText(GetTokenTree()); }

bool MkXStartTagSGML::TakesTagsAsText(MkEddData* definition) {
  const std::int32_t type = ContentTypeOf(definition);
  return type == MkContentType::kRCData || type == MkContentType::kCData;
}

std::int32_t MkXStartTagSGML::EndTagAsData() {
  // The content the tag was read in decides: an attempt may have opened the element already.
  if (!TakesTagsAsText(GetSavedDefinition())) return kNoPlace;
  if (!CurrentUnit()) return kNoPlace;
  AddChars(m_written);
  // The tag opened a mode of its own that no element content follows.
  if (MkRecogModes* modes = GetRecogModes(); modes && modes->Depth() > 1) modes->PopMode();
  return kTakenAsData;
}

MkDataDSU* MkXStartTagSGML::OpenIn(MkEddData* definition, MkDataDSU* parent) {
  return OpenElement(definition, GetKind(), parent);
}

bool MkXStartTagSGML::IsRefusal(std::int32_t code) {
  return code != kPlaced && code != kTakenAsData && code != kIncomplete && code != kNoPlace &&
         code != kEndTagRequired;
}

bool MkXStartTagSGML::TextTakesThePlace(MkEddData* definition) {
  const std::int32_t type = definition ? definition->GetContentType() : 0;
  return type == MkContentType::kPCData ||
         (type == MkContentType::kMixed && definition->GetConnector() == MkConnector::kChoice);
}

std::int32_t MkXStartTagSGML::PlaceInCurrent(MkDataDSU*& out) {
  MkDataDSU* unit = GetSavedUnit();
  std::int32_t code = kNoPlace;
  if (TextTakesThePlace(unit->GetDefinition())) {
    MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement);
    MkEddData* found = HasNonBlankText(unit) ? nullptr : FindDefinitionForUnits(unit, nullptr);
    if (found && OpenIn(found, unit)) code = CompleteBefore(unit, last, CurrentUnit()) ? kPlaced : kIncomplete;
  } else {
    code = PlaceInAndCheck(unit);
  }
  if (code == kIncomplete) out = unit;
  return code;
}

std::int32_t MkXStartTagSGML::PlaceInAndCheck(MkDataDSU* unit) {
  MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement);
  const std::int32_t code = PlaceIn(unit);
  if (code != kPlaced) return code;
  return CompleteBefore(unit, last, CurrentUnit()) ? kPlaced : kIncomplete;
}

bool MkXStartTagSGML::CompleteBefore(MkDataDSU* unit, MkDataDSU* last, MkDataDSU* made) {
  MkEddData* model = unit->GetDefinition();
  if (last && made && model && last->GetDefinition() && made->GetDefinition() &&
      model->ChildOnPathTo(last->GetDefinition()) == model->ChildOnPathTo(made->GetDefinition()))
    return true;
  return ContentComplete(unit, made);
}

std::int32_t MkXStartTagSGML::PlaceIn(MkDataDSU* unit) {
  MkEddData* found = FindDefinitionAbove(unit);
  if (!found) return kNoPlace;
  std::int32_t code = PlacementCode(found, unit);
  if (code != kPlaced) {
    // The last element itself was taken, as it repeats; the tag's element may also follow it.
    MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement);
    MkEddData* definition = unit->GetDefinition();
    auto* next = definition ? vcast<MkEddData>(definition->NextPosition(
                                  GetElementId(), last ? last->GetDefinition() : nullptr, 1, 0))
                            : nullptr;
    if (!next || next == found) return code;
    code = PlacementCode(next, unit);
    if (code != kPlaced) return code;
    found = next;
  }
  return OpenIn(found, unit) ? kPlaced : kNoPlace;
}

std::int32_t MkXStartTagSGML::PlacementCode(MkEddData* definition, MkDataDSU* unit) {
  if (MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement)) return CheckPlacement(definition, last);
  MkEddData* own = unit->GetDefinition();
  const std::int32_t type = own ? own->GetContentType() : 0;
  // Text stands in the unit itself, not in a group below it: where text takes an element's
  // place, a unit that holds text has none left, as at the first attempt.
  if (type == MkContentType::kMixed && TextTakesThePlace(own)) return HasNonBlankText(unit) ? kNoPlace : kPlaced;
  switch (type) {
    case MkContentType::kModelGroup:
    case MkContentType::kMixed:
    case MkContentType::kMixedGroup:
    // ANY content, and an undeclared element's, takes a first element as a model does.
    case MkContentType::kUndeclared:
      return CheckPlacement(definition, nullptr);
    default:
      return kNoPlace;
  }
}

std::int32_t MkXStartTagSGML::PlaceAsInclusion() {
  MkDataDSU* unit = ElementUnitOf(GetSavedUnit());
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  MkEddData* included = definition ? definition->InclusionChildByElementId(GetElementId()) : nullptr;
  if (!included) return kNoPlace;
  SetKind(MkUnitKind::kIncludedElement);
  // Behind all the open element holds, outside its model.
  MkDataDSU* made = unit->AppendIncludedElement(included, 0);
  if (!made) return kNoPlace;
  made->CreateParsedAttributes();
  if (GetDocContext()) GetDocContext()->SetUnit(made, GetContext());
  return kPlaced;
}

std::int32_t MkXStartTagSGML::PlaceClosingOpenElements(MkDataDSU*& out) {
  MkDataDSU* unit = GetSavedUnit();
  MkDataDSU* at = unit;
  // The innermost element left behind whose end tag may not be omitted. It counts only once a
  // place is found: a tag with none anywhere is reported as such.
  MkDataDSU* required = nullptr;
  if (!unit->LastElementChild(MkUnitKind::kElement)) {
    if (!ContentComplete(unit, nullptr)) {
      out = unit;
      return kIncomplete;
    }
    if (!MayOmitEndTag(unit)) required = unit;
    at = unit->EnclosingElement();
  }
  // Each element left behind is closed as its omitted end tag would close it: complete.
  std::int32_t refusal = kNoPlace;
  for (; at; at = at->EnclosingElement()) {
    const std::int32_t code = PlaceInAndCheck(at);
    if (code == kIncomplete) out = at;
    if (IsRefusal(code) && refusal == kNoPlace) refusal = code;
    if (code != kNoPlace && !IsRefusal(code)) {
      if (!required) return code;
      out = required;
      return kEndTagRequired;
    }
    if (!ContentComplete(at, nullptr)) {
      out = at;
      return kIncomplete;
    }
    if (!required && !MayOmitEndTag(at)) required = at;
  }
  // A fragment's elements stand side by side where its reference stood: with all of them
  // closed, complete, the tag starts the next.
  MkParseMgr* manager = GetContext();
  if (refusal == kNoPlace && !required && manager && manager->IsFragment() && GetDocContext()) {
    GetDocContext()->Set(manager->GetStartDefinition(), nullptr, 0, manager);
    return PlaceDocumentElement() ? kPlaced : kNoPlace;
  }
  return refusal;
}

void MkXStartTagSGML::ReportPlacement(std::int32_t code, MkDataDSU* unit) {
  if (code == kPlaced || code == kTakenAsData) return;
  if (code == kIncomplete) {
    NoteElementStart(unit);
    return;
  }
  if (code == kEndTagRequired) {
    NoteEndTagMissing(unit, TagPosition());
    return;
  }
  MkDataDSU* open = CurrentElementUnit();
  if (code == kRefused) {
    ReportErrorWithArgs(MkContentError::kNotAllowed, GetNameToken(), MkSeverity::kFatal,
                        {GetName(), MakeContextText(open)});
    return;
  }
  const std::string context = open ? MakeContextText(open) : std::string(kNoCurrentContextText);
  ReportErrorWithArgs(code == kRefusedAfter ? MkContentError::kNoTextHolder : MkContentError::kNoDocumentElement,
                      GetNameToken(), MkSeverity::kFatal, {GetName(), context});
}

void MkXStartTagSGML::Init() {
  MkXStartTag::Init();
  m_written.clear();
}

void MkXStartTagSGML::CheckStartTag() {
  SaveContext();
  // As written, before the name folds: text if the tag places nothing.
  if (TakesTagsAsText(CurrentDefinition())) m_written = TagText();
  const std::string name = GetTagName();
  // CDATA and RCDATA content ends only at its end tag: whatever the tag names stays text.
  if (GetSavedUnit() && !m_written.empty()) {
    EndTagAsData();
    return;
  }
  SetElementId(ElementIdOf(name));
  if (GetElementId() < 1) {
    ReportErrorWithArgs(MkContentError::kUndeclaredElement, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  if (!GetSavedUnit()) {
    if (!PlaceDocumentElement()) return;
  } else {
    if (!CheckNesting()) return;
    MkDataDSU* out = nullptr;
    std::int32_t code = PlaceInCurrent(out);
    // A model that refuses the element leaves the later attempts to place it, as where it
    // has no place: the first refusal is the report when none does.
    const std::int32_t refusal = IsRefusal(code) ? code : kNoPlace;
    if (IsRefusal(code)) code = kNoPlace;
    if (code == kNoPlace) code = PlaceAsInclusion();
    if (code == kNoPlace) code = PlaceClosingOpenElements(out);
    if ((code == kNoPlace || IsRefusal(code)) && refusal != kNoPlace) code = refusal;
    if (code != kPlaced) {
      if (EndTagAsData() == kTakenAsData) return;
      ReportPlacement(code, out);
      return;
    }
  }
  ProcessAttributes();
  AfterOpen();
}

bool MkXStartTagSGML::AfterOpen() {
  MkDataDSU* unit = CurrentUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (definition && definition->GetContentType() == MkContentType::kEmpty) {
    unit->EnsureItemChild(1);
    CloseCurrent();
    // No end tag follows to take the tag's mode off the stack.
    if (MkRecogModes* modes = GetRecogModes(); modes && modes->Depth() > 1) modes->PopMode();
    return true;
  }
  AfterPlacement(definition);
  return false;
}

void MkXStartTagSGML::AfterPlacement(MkEddData* definition) {
  MkRecogModes* modes = GetRecogModes();
  if (!modes || modes->Depth() == 0) return;
  modes->SetTopMode(MkXEndTagSGML::ContentModeFor(definition, modes->CurrentMode()));
}

void MkXStartTagSGML::ProcessAttributes() {
  MkSGMLDataToken* list = FindFirst(GetTokenTree(), kAttSpecListCode);
  auto check = MkMake<MkXAttListInstSGML>();
  check->Setup(list, GetCoordinator(), GetClause());
  check->DoXCheck();
}
