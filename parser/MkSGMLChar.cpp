/*
 * Accepts one character whose class equals the clause id and makes a one-character token for it.
 * The read status is added to both outcomes, so Evaluate can still split off an entity end.
 */
#include "parser/MkSGMLChar.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkSGMLChar, MkSGMLData)

std::int16_t MkSGMLChar::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  std::int16_t status = reader->ReadChar(ch, charClass);
  if (status != MkCharReader::kChar || charClass != GetClauseId())
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  // A character of this class may begin a delimiter, and then the clause fails.
  if (charClass == MkCharClass::kDelimChar) {
    std::int16_t role = MkCharReader::kNoDelimiter;
    status = reader->RecogniseDelimiterRole(ch, role);
    if (role != MkCharReader::kNoDelimiter) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  }
  MakeClauseTokenLazy(1);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
