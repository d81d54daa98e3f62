/*
 * Checks the declared name of a parameter entity against the name length of the document's syntax
 * and reports a name that is too long, giving the permitted length as the message's argument.
 */
#include "parser/MkXParamEntityName.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "parser/MkParseCodes.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXParamEntityName, MkXxCheck)

void MkXParamEntityName::DoXCheck() {
  MkSGMLDataToken* nameToken = FindFirst(GetTokenTree(), kNameCode);
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  if (!nameToken || !syntax) return;
  const std::int32_t quantity = GetQuantity(kNameLengthQuantity);
  // A syntax without a name length (XML's) sets no limit.
  if (quantity <= 0) return;
  MkHandle* pero = syntax->GetDelimiterString(kPeroRole);
  // With a quantity of 8 and a delimiter of one character the limit is 7: a name of 7 passes and
  // one of 8 is reported. Without a delimiter string nothing is subtracted.
  const std::int32_t limit = quantity - (pero ? pero->Length() : 0);
  if (nameToken->GetLength() <= limit) return;
  ReportErrorWithArgs(MkPrologError::kParamEntityNameTooLong, nameToken, MkSeverity::kError,
                      {std::to_string(limit)});
}
