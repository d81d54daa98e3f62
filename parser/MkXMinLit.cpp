/*
 * Normalises the data of a minimum literal in place and then checks its length, so the limit
 * applies to the normalised text.
 */
#include "parser/MkXMinLit.h"

#include "foundation/base/MkHandle.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXMinLit, MkXxCheck)

void MkXMinLit::DoXCheck() {
  MkSGMLDataToken* literal = GetTokenTree();
  MkSGMLDataToken* data = FindFirst(literal, MkDeclProduction::kMinData);
  // A literal without data has nothing to normalise or measure and passes.
  if (!data || !data->Text()) return;
  if (MkDocSyntaxMgr* syntax = GetDocSyntaxMgr()) syntax->NormaliseSeparators(data->Text(), 1, 1);
  if (data->Text()->Length() > MkDeclLimit::kPublicIdLength)
    ReportErrorAtToken(MkDeclError::kPublicIdTooLong, literal, MkSeverity::kError);
}
