#include "parser/MkXEndTag.h"

#include "dtd/MkEntityMgr.h"
#include "foundation/document/MkDataDSU.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkXEndTag, MkXTag)

void MkXEndTag::CheckEndTag() {
  SaveContext();
  const std::string name = GetTagName();
  MkDataDSU* open = CurrentElementUnit();
  if (!open || ElementNameOf(open->GetDefinition()) != name) {
    ReportErrorWithArgs(MkContentError::kEndTagUnmatched, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  if (!ContentComplete(open, nullptr)) {
    NoteElementStart(open);
    return;
  }
  CloseCurrent();
  ReleaseTokens();
}

void MkXEndTag::CloseAtDocumentEnd() {
  if (MkDataDSU* open = CurrentElementUnit()) NoteEndTagMissing(open, DocumentEndPosition());
}

std::int32_t MkXEndTag::DocumentEndPosition() const {
  MkEntityMgr* entities = GetEntityMgr();
  return entities ? entities->GetPosition() : 1;
}
