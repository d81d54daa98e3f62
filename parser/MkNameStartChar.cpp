/*
 * Accepts one character of the name-start set and makes a token of length 1 for it.
 */
#include "parser/MkNameStartChar.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkNameStartChar, MkSGMLStringData)

void MkNameStartChar::Init() {
  MkSGMLStringData::Init();
  SetClassSet(static_cast<std::uint16_t>(MkCharGroup::kNameStart));
}

std::int16_t MkNameStartChar::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  const std::int16_t status = reader->ReadChar(ch, charClass);
  // Membership is asked with both the character and its class, where MkFuncChar goes by the class
  // alone.
  if (status != MkCharReader::kChar || !reader->InClassSet(ch, charClass, GetClassSet())) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(1);
  return MkClauseResult::kComplete;
}
