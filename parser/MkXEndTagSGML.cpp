#include "parser/MkXEndTagSGML.h"

#include <utility>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXStartTagSGML.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModes.h"

VK_DEFINE_CLASS(MkXEndTagSGML, MkXEndTag)

namespace {

// The content modes: markup as in content, with a null end tag recognised from 10 on.
constexpr std::int32_t kSGMLContentMode = 0;
constexpr std::int32_t kSGMLNetContentMode = 10;
constexpr std::int32_t kSGMLFirstDataMode = 14;
constexpr std::int32_t kSGMLLastDataMode = 19;
constexpr std::int32_t kSGMLNetRowsOffset = 3;

bool IsSGMLContentMode(std::int32_t mode) {
  return mode == kSGMLContentMode || mode == kSGMLNetContentMode ||
         (mode >= kSGMLFirstDataMode && mode <= kSGMLLastDataMode);
}

bool IsSGMLNetMode(std::int32_t mode) {
  return mode == kSGMLNetContentMode || mode >= kSGMLFirstDataMode + kSGMLNetRowsOffset;
}

}  // namespace

std::int32_t MkXEndTagSGML::ContentModeFor(MkEddData* definition, std::int32_t mode) {
  const std::int32_t offset = mode == kSGMLNetContentMode ? kSGMLNetRowsOffset
                              : mode == kSGMLContentMode  ? 0
                                                          : -1;
  if (offset < 0) return mode;
  switch (ContentTypeOf(definition)) {
    case MkContentType::kPCData:
    case MkContentType::kMixed:
      return kSGMLFirstDataMode + offset;
    case MkContentType::kRCData:
      return kSGMLFirstDataMode + 1 + offset;
    case MkContentType::kCData:
      return kSGMLFirstDataMode + 2 + offset;
    default:
      return mode;
  }
}

void MkXEndTagSGML::FollowOpenElement(MkRecogModes* modes, MkEddData* definition) {
  if (!modes || modes->Depth() == 0) return;
  const std::int32_t mode = modes->CurrentMode();
  if (!IsSGMLContentMode(mode)) return;
  const std::int32_t base = IsSGMLNetMode(mode) ? kSGMLNetContentMode : kSGMLContentMode;
  modes->SetTopMode(definition ? ContentModeFor(definition, base) : base);
}

std::int32_t MkXEndTagSGML::FindOpenElement() {
  MkDataDSU* saved = GetSavedUnit();
  if (!saved) return kNotOpen;
  MkEddData* definition = saved->GetDefinition();
  if (!ContentComplete(saved, nullptr)) {
    NoteElementStart(saved);
    return kNotOpen;
  }
  if (definition && definition->GetElementId() == GetElementId()) return kFound;
  // Only an end tag that closes something implies the end tags inside it; one that matches no
  // open element is reported as such.
  bool named = false;
  for (MkDataDSU* at = saved->EnclosingElement(); at && !named; at = at->EnclosingElement())
    named = at->GetDefinition() && at->GetDefinition()->GetElementId() == GetElementId();
  if (named && !MayOmitEndTag(saved)) {
    NoteEndTagMissing(saved, TagPosition());
    return kNotOpen;
  }
  for (MkDataDSU* at = saved->EnclosingElement(); at; at = at->EnclosingElement()) {
    if (!ContentComplete(at, nullptr)) {
      NoteElementStart(at);
      return kNotOpen;
    }
    MkEddData* atDefinition = at->GetDefinition();
    if (atDefinition && atDefinition->GetElementId() == GetElementId()) {
      if (GetDocContext()) GetDocContext()->SetUnit(at, GetContext());
      return kFound;
    }
    if (named && !MayOmitEndTag(at)) {
      NoteEndTagMissing(at, TagPosition());
      return kNotOpen;
    }
  }
  return kNotOpen;
}

void MkXEndTagSGML::CloseAtDocumentEnd() {
  const std::int32_t position = DocumentEndPosition();
  for (MkDataDSU* at = CurrentElementUnit(); at; at = at->EnclosingElement()) {
    if (!ContentComplete(at, nullptr)) {
      ReportError(MkContentError::kIncompleteContent, position, MkSeverity::kFatal,
                  ElementStartArguments(at, kEndOfDocumentText));
      return;
    }
    if (!MayOmitEndTag(at)) {
      NoteEndTagMissing(at, position);
      return;
    }
  }
}

void MkXEndTagSGML::CheckEndTag() {
  SaveContext();
  MkDataDSU* open = CurrentElementUnit();
  if (open && open != CurrentUnit() && GetDocContext()) GetDocContext()->SetUnit(open, GetContext());
  SaveContext();
  const bool asText = MkXStartTagSGML::TakesTagsAsText(CurrentDefinition());
  const std::string written = asText ? MkXStartTagSGML::WrittenText(GetTokenTree()) : std::string();
  const std::string name = GetTagName();
  if (name.empty() && !asText) {
    if (open) CloseCurrent();
    FollowOpenElement(GetRecogModes(), CurrentDefinition());
    ReleaseTokens();
    return;
  }
  // CDATA and RCDATA content ends only at its own end tag: any other stays text, whatever it names.
  const bool own = open && !name.empty() && ElementNameOf(open->GetDefinition()) == name;
  if (!asText || own) SetElementId(ElementIdOf(name));
  const std::int32_t code = open && (own || !asText) ? FindOpenElement() : kNotOpen;
  if (code == kFound) {
    CloseCurrent();
    FollowOpenElement(GetRecogModes(), CurrentDefinition());
    ReleaseTokens();
    return;
  }
  if (open && asText) {
    // The tag's text is content; its tag close took the element's own mode off the stack.
    MkSGMLDataToken* token = GetTokenTree();
    AddChars(written);
    if (MkRecogModes* modes = GetRecogModes()) {
      const std::int32_t below = modes->CurrentMode();
      modes->PushMode(ContentModeFor(CurrentDefinition(), IsSGMLNetMode(below) ? kSGMLNetContentMode
                                                                                : kSGMLContentMode),
                      0, token ? token->GetStart() : 0);
    }
    ReleaseTokens();
    return;
  }
  ReportErrorWithArgs(MkContentError::kEndTagUnmatched, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
}
