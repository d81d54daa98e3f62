#include "parser/MkOccurrence.h"

#include "parser/MkParseCodes.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkOccurrence, MkSGMLData)

namespace R = MkDelimRole;

std::int16_t MkOccurrence::Recognise() {
  std::int16_t status = 0;
  std::int16_t role = 0;
  std::int32_t length = 0;
  if (!ReadDelimiter(status, role, length) || (role != R::kOpt && role != R::kPlus && role != R::kRep))
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeToken(role, length, 0);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
