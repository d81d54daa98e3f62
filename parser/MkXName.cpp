#include "parser/MkXName.h"

#include <string>

#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXName, MkXxCheck)

void MkXName::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  const std::int32_t limit = GetQuantity(MkQuantitySet::kNAMELEN);
  if (limit > 0 && token->GetLength() > limit)
    ReportErrorWithArgs(MkDeclError::kNameTooLong, token, MkSeverity::kError, {std::to_string(limit)});
  if (token->ChildCount() > 0) {
    token->LoadText();
    token->ReleaseChildren(GetParseClassMgr());
  }
}
