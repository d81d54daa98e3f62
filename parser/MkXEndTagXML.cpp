#include "parser/MkXEndTagXML.h"

#include "foundation/document/MkDataDSU.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrXML.h"

VK_DEFINE_CLASS(MkXEndTagXML, MkXEndTag)

void MkXEndTagXML::DoXCheck() {
  auto* manager = vcast<MkParseMgrXML>(GetContext());
  if (manager && manager->GetDocTypeFlag()) {
    CheckEndTag();
  } else {
    CheckEndTagWithoutDTD();
  }
}

void MkXEndTagXML::CheckEndTagWithoutDTD() {
  SaveContext();
  const std::string name = GetTagName();
  MkDataDSU* open = CurrentElementUnit();
  if (name.empty()) {
    ReportErrorWithArgs(MkContentError::kEndTagMismatch, GetTokenTree(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  if (!open) {
    ReportErrorWithArgs(MkContentError::kEndTagOutside, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  if (ElementNameOf(open->GetDefinition()) != name) {
    ReportErrorWithArgs(MkContentError::kEndTagMismatch, GetNameToken(), MkSeverity::kFatal, {name, GetContextText()});
    return;
  }
  CloseCurrent();
  ReleaseTokens();
}
