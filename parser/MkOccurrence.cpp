#include "parser/MkOccurrence.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkOccurrence, MkSGMLData)

namespace R = MkDelimRole;

std::int16_t MkOccurrence::Recognise() {
  std::int16_t status = 0;
  std::int16_t role = 0;
  std::int32_t length = 0;
  if (!ReadDelimiter(status, role, length)) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  // Where the XML declaration's close is recognised, "?>" is found before "?": after a group
  // that closes a declaration it is the mark and the declaration's close.
  if (role == R::kPic && length == 2 && InXML()) {
    GetReader()->StepBackOne();
    role = R::kOpt;
    length = 1;
  }
  if (role != R::kOpt && role != R::kPlus && role != R::kRep)
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeToken(role, length, 0);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
