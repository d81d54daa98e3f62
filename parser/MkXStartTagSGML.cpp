#include "parser/MkXStartTagSGML.h"

#include <utility>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkUnitKinds.h"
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
  if (!TakesTagsAsText(CurrentDefinition())) return kNoPlace;
  if (!CurrentUnit()) return kNoPlace;
  AddText(MkMake<MkHandle>(std::string_view(m_written)));
  // The tag opened a mode of its own that no element content follows.
  if (MkRecogModes* modes = GetRecogModes(); modes && modes->Depth() > 1) modes->PopMode();
  return kTakenAsData;
}

std::int32_t MkXStartTagSGML::PlaceInCurrent() {
  MkDataDSU* unit = GetSavedUnit();
  MkEddData* found = FindDefinitionIn(unit);
  if (!found) return kNoPlace;
  return OpenElement(found, GetKind(), unit) ? kPlaced : kNoPlace;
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
  for (MkDataDSU* closing = ElementUnitOf(GetSavedUnit()); closing;) {
    if (!ContentComplete(closing)) {
      out = closing;
      return kIncomplete;
    }
    MkDataDSU* enclosing = closing->EnclosingElement();
    if (!enclosing) return kNoPlace;
    if (MkEddData* found = FindDefinitionIn(enclosing)) {
      if (GetDocContext()) GetDocContext()->SetUnit(enclosing, GetContext());
      return OpenElement(found, GetKind(), enclosing) ? kPlaced : kNoPlace;
    }
    closing = enclosing;
  }
  return kNoPlace;
}

void MkXStartTagSGML::ReportPlacement(std::int32_t code, MkDataDSU* unit) {
  if (code == kPlaced || code == kTakenAsData) return;
  if (code == kIncomplete) {
    NoteElementStart(unit);
    return;
  }
  MkDataDSU* open = CurrentElementUnit();
  ReportErrorWithArgs(MkContentError::kNoDocumentElement, GetNameToken(), MkSeverity::kFatal,
                      {GetName(), open ? MakeContextText(open) : std::string(kNoCurrentContextText)});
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
    std::int32_t code = PlaceInCurrent();
    if (code == kNoPlace) code = PlaceAsInclusion();
    if (code == kNoPlace) code = PlaceClosingOpenElements(out);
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
