/*
 * Checks an XML end tag against the element now open. A tag in an entity's text may not close the
 * element that text is read into. After that, a document with a document type goes through the
 * inherited CheckEndTag, and any other through a plain comparison of names. The unclosed end is
 * worked out before these checks, which can release the tokens, and is reported after them.
 */
#include "parser/MkXEndTagXML.h"

#include "foundation/document/MkDataDSU.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrXML.h"

VK_DEFINE_CLASS(MkXEndTagXML, MkXEndTag)

void MkXEndTagXML::DoXCheck() {
  // The faults at the name come first.
  const std::int32_t unclosed = UnclosedTagEnd();
  // The text of an entity closes only what it opened.
  MkDocParseContext* context = GetDocContext();
  if (const MkDocParseContext::EntityText* text = context ? context->CurrentEntityText() : nullptr;
      text && CurrentElementUnit() == ElementUnitOf(text->unit)) {
    const std::string name = GetTagName();
    ReportErrorWithArgs(MkContentError::kEntityClosesElement, GetNameToken(), MkSeverity::kFatal, {name, text->name});
    return;
  }
  auto* manager = vcast<MkParseMgrXML>(GetContext());
  if (manager && manager->GetDocTypeFlag()) {
    CheckEndTag();
  } else {
    CheckEndTagWithoutDTD();
  }
  if (unclosed) ReportTagUnclosed(unclosed);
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
  // Reached only when the names match, so a mismatched tag leaves the open element as it was.
  CloseCurrent();
  ReleaseTokens();
}
