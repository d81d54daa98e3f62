/*
 * Looks ahead at the delimiter after the minimum data of a literal and makes a fatal report when
 * it is not a literal delimiter.
 */
#include "parser/MkXMinData.h"

#include <string>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkCharReader.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXMinData, MkXxCheck)

void MkXMinData::DoXCheck() {
  MkEntityMgr* entities = GetEntityMgr();
  MkCharReader* reader = GetCharReader();
  if (!entities || !reader) return;
  const std::int32_t position = entities->GetPosition();
  std::uint8_t ch = 0;
  // Stays so when no character can be read, so input that ends here is reported too.
  std::int16_t role = MkDelimRole::kNone;
  std::int32_t length = 0;
  if (reader->ReadRawChar(ch) == MkCharReader::kChar) reader->RecogniseDelimiter(ch, role, length);
  // The closing delimiter was only looked at: it must still be there for whoever reads the
  // literal's end.
  entities->SetPosition(position);
  if (role == MkDelimRole::kLit || role == MkDelimRole::kLita) return;
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  // The message names the minimum literal as the syntax calls it, or has an empty name without a
  // syntax.
  MkOwner<MkHandle> production(syntax ? syntax->GetProductionName(MkDeclProduction::kMinLiteral) : nullptr);
  const std::string* name = production ? production->GetText() : nullptr;
  ReportError(MkDeclError::kNotMinimumData, position, MkSeverity::kFatal, {name ? *name : std::string()});
}
