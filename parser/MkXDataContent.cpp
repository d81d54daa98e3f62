#include "parser/MkXDataContent.h"

#include <utility>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrML.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXEndTagSGML.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkMLFeatures.h"

VK_DEFINE_CLASS(MkXDataContent, MkXContent)

void MkXDataContent::DoXCheck() {
  // Before the instance begins the data stands in a parameter literal, whose own check reads it.
  auto* manager = vcast<MkParseMgrML>(GetContext());
  if (manager && !manager->GetDocParseContext()) return;
  if (GetContext()) CheckDataContent();
  ReleaseTokens();
}

bool MkXDataContent::HasNoElementChild() {
  MkDataDSU* unit = CurrentUnit();
  return !unit || !unit->LastElementChild(MkUnitKind::kElement);
}

bool MkXDataContent::IsAllSeparators(const MkHandle* text) {
  const std::string* chars = text ? text->GetText() : nullptr;
  if (!chars) return true;
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  for (char c : *chars) {
    const auto byte = static_cast<std::uint8_t>(c);
    const bool separator = syntax ? syntax->IsSeparatorChar(byte) : (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (!separator) return false;
  }
  return true;
}

bool MkXDataContent::OpenElementForText(MkSGMLDataToken* token) {
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  if (!syntax || !syntax->GetFeature(MkMLFeatures::kOMITTAG)) return false;
  MkDataDSU* unit = CurrentUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (!definition) return false;
  MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement);
  MkEddData* from = last ? last->GetDefinition() : nullptr;
  auto types = MkMake<MkIList>();
  for (std::int32_t type : {MkContentType::kPCData, MkContentType::kRCData, MkContentType::kCData,
                            MkContentType::kMixed, MkContentType::kUndeclared, MkContentType::kMixedGroup})
    types->AppendNumber(type);
  MkEddData* found = definition->NextTypePosition(types.get(), 0, from, 1, 0);
  MkElement* element = found ? found->GetDefinition() : nullptr;
  if (!element || !element->IsStartTagOmissible()) return false;
  if (!OpenElementHere(found, MkUnitKind::kElement)) return false;
  MkXEndTagSGML::FollowOpenElement(GetRecogModes(), found);
  AddTokenText(token);
  return true;
}

MkDataDSU* MkXDataContent::OpenFragmentTarget() {
  // A file read into an element that takes text is that element's content: its text needs a
  // unit of the element to stand in, which the element's own unit in the document becomes.
  MkParseMgr* manager = GetContext();
  MkEddData* target = manager && manager->IsFragment() ? CurrentDefinition() : nullptr;
  if (!target || !manager->IsFragmentTarget(target)) return nullptr;
  return OpenElement(target, MkUnitKind::kElement, nullptr);
}

bool MkXDataContent::CheckXMLText(MkSGMLDataToken* token) {
  MkHandle* text = token->Text();
  const std::string* chars = text ? text->GetText() : nullptr;
  if (!chars) return true;
  if (const std::size_t at = chars->find("]]>"); at != std::string::npos) {
    ReportError(MkContentError::kSectionCloseInText, token->GetStart() + static_cast<std::int32_t>(at),
                MkSeverity::kFatal, {});
    return false;
  }
  return ReportForbiddenChar(*chars, token);
}

void MkXDataContent::CheckDataContent() {
  MkSGMLDataToken* token = GetTokenTree();
  MkDataDSU* unit = CurrentUnit();
  if (!token) return;
  if (InXML() && !CheckXMLText(token)) return;
  if (!unit) {
    // Before the document element or after it: white space passes, anything else is reported
    // and the parse goes on without it.
    MkHandle copy{std::string_view()};
    copy.Assign(token->Text());
    if (MkDocSyntaxMgr* syntax = GetSyntaxMgr()) syntax->NormaliseSeparators(&copy, 1, 1);
    if (!IsSignificantText(&copy)) return;
    unit = OpenFragmentTarget();
  }
  if (!unit) {
    // Where the text's first character that is no white space stands.
    const std::string* raw = token->Text() ? token->Text()->GetText() : nullptr;
    const std::size_t first = raw ? raw->find_first_not_of(" \t\r\n") : std::string::npos;
    ReportError(MkContentError::kDataOutsideElement,
                token->GetStart() + (first == std::string::npos ? 0 : static_cast<std::int32_t>(first)),
                WellFormednessSeverity(), {});
    return;
  }
  const bool significant = TakeSignificantText(token);
  MkEddData* definition = unit->GetDefinition();
  switch (ContentTypeOf(definition)) {
    case MkContentType::kPCData:
    case MkContentType::kRCData:
    case MkContentType::kCData:
      AddTokenText(token);
      return;
    case MkContentType::kModelGroup:
      if (IsAllSeparators(token->Text())) return;
      if (OpenElementForText(token)) return;
      ReportErrorWithArgs(MkContentError::kDataInElementContent, token, MkSeverity::kFatal,
                          {ElementNameOf(definition), GetContextText()});
      return;
    case MkContentType::kMixed:
    case MkContentType::kUndeclared:
    case MkContentType::kMixedGroup:
      // Text stays where it stands, after child elements too. XML keeps every character of
      // it, a line break alone between two elements too; SGML's record-end rules drop that.
      if (significant || (InXML() && token->GetLength() > 0)) AddTokenText(token);
      return;
    default:
      // An element that holds no text: the text is not dropped without a word.
      if (IsAllSeparators(token->Text())) return;
      ReportErrorWithArgs(MkContentError::kNoTextHolder, token, MkSeverity::kFatal,
                          {ElementNameOf(definition), GetContextText()});
      return;
  }
}
