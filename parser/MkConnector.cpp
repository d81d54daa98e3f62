/*
 * Reads one delimiter and makes a token of it only if its role is kAnd, kOr or kSeq; the read
 * status is added to either result.
 */
#include "parser/MkConnector.h"

#include "parser/MkParseCodes.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkConnector, MkSGMLData)

namespace R = MkDelimRole;

std::int16_t MkConnector::Recognise() {
  std::int16_t status = 0;
  std::int16_t role = 0;
  std::int32_t length = 0;
  if (!ReadDelimiter(status, role, length) || (role != R::kAnd && role != R::kOr && role != R::kSeq))
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeToken(role, length, 0);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
