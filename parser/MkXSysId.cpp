/*
 * Reports system data longer than the LITLEN quantity.
 */
#include "parser/MkXSysId.h"

#include <string>

#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXSysId, MkXxCheck)

void MkXSysId::DoXCheck() {
  MkSGMLDataToken* identifier = GetTokenTree();
  MkSGMLDataToken* data = FindFirst(identifier, MkDeclProduction::kSystemData);
  const std::int32_t limit = GetQuantity(MkQuantitySet::kLITLEN);
  // A limit of zero or less turns the check off. A length equal to the limit passes: with 240,
  // only 241 and up are reported.
  if (data && limit > 0 && data->GetLength() > limit)
    ReportErrorWithArgs(MkDeclError::kSystemIdTooLong, identifier, MkSeverity::kError,
                        {std::to_string(limit)});
}
