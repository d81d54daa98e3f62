#include "parser/MkOccurrence.h"

#include "dtd/MkEntityMgr.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkOccurrence, MkSGMLData)

namespace R = MkDelimRole;

std::int16_t MkOccurrence::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  std::int16_t status = reader->ReadChar(ch, charClass);
  if (status != MkCharReader::kChar || charClass != MkCharClass::kDelimChar)
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  std::int16_t role = MkCharReader::kNoDelimiter;
  std::int32_t length = 0;
  status = reader->RecogniseDelimiter(ch, role, length);
  if (role != R::kOpt && role != R::kPlus && role != R::kRep) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeToken(role, length, 0);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
