/*
 * Takes a digit and the name characters that follow it as one token.
 */
#include "parser/MkNumberToken.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkNumberToken, MkSGMLComplexData)

std::int16_t MkNumberToken::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  std::int16_t status = reader->ReadChar(ch, charClass);
  if (status != MkCharReader::kChar || !reader->InClassSet(ch, charClass, MkCharGroup::kDigit))
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  std::int32_t n = 0;
  status = reader->CountInClassSet(n, MkCharGroup::kNameChar);
  // The digit was read before the count began, so it is added: for 12pt the count is 3 and the
  // token 4 long. A lone digit gives 0 + 1.
  MakeClauseTokenLazy(n + 1);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
