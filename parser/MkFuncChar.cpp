/*
 * Accepts one character whose class is among those listed in Init, and makes a token of length 1
 * for it.
 */
#include "parser/MkFuncChar.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkFuncChar, MkSGMLStringData)

void MkFuncChar::Init() {
  MkSGMLStringData::Init();
  SetClassList({MkCharClass::kRE, MkCharClass::kRS, MkCharClass::kSpace, MkCharClass::kSepChar,
                MkCharClass::kMSOChar, MkCharClass::kMSIChar, MkCharClass::kMSSChar, MkCharClass::kFunChar});
}

std::int16_t MkFuncChar::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  const std::int16_t status = reader->ReadChar(ch, charClass);
  // The class alone decides, not the character. A failure adds the reader's status to the result,
  // so one number carries both.
  if (status != MkCharReader::kChar || !MkCharReader::IsCodeInList(charClass, GetClassList(), GetClassCount())) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(1);
  return MkClauseResult::kComplete;
}
