#include "parser/MkXEndTag.h"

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
