#include "parser/MkXName.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkXMLChars.h"

VK_DEFINE_CLASS(MkXName, MkXxCheck)

void MkXName::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  CheckNameLength(token);
  if (token->ChildCount() > 0) {
    token->LoadText();
    token->ReleaseChildren(GetParseClassMgr());
  }
  if (InXML()) CheckXMLName(token);
}

void MkXName::CheckXMLName(MkSGMLDataToken* token) {
  // The classes take every byte above 127 for a name character: the code points it spells
  // decide. A name of ASCII alone has nothing to look at.
  MkHandle* text = token->Text();
  const std::string* chars = text ? text->GetText() : nullptr;
  if (!chars) return;
  const std::string_view name(*chars);
  bool wide = false;
  for (char c : name) wide = wide || static_cast<std::uint8_t>(c) >= 0x80;
  if (!wide) return;
  const bool nameToken = token->GetCode() == kNameTokenCode || token->GetCode() == kNumberTokenCode;
  if (MkXMLChars::FirstBadNameChar(name, nameToken) != MkXMLChars::kNone ||
      MkXMLChars::FirstForbidden(name) != MkXMLChars::kNone)
    ReportErrorWithArgs(MkContentError::kBadNameChar, token, MkSeverity::kFatal, {*chars});
}
