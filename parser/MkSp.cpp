/*
 * Reads a separator run one character at a time instead of using the inherited count, because a
 * character without a usable class has to be reported at the moment it is read and still belongs
 * to the run.
 */
#include "parser/MkSp.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"
#include <string>

VK_DEFINE_CLASS(MkSp, MkSGMLStringData)

void MkSp::Init() {
  MkSGMLStringData::Init();
  SetClassList({MkCharClass::kSpace, MkCharClass::kRE, MkCharClass::kRS, MkCharClass::kSepChar});
}

std::int16_t MkSp::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::int32_t n = 0;
  std::int16_t status = MkCharReader::kChar;
  for (;;) {
    std::uint8_t ch = 0;
    std::uint16_t charClass = 777;
    status = reader->ReadChar(ch, charClass);
    // A read that gives no character ends the run, and its status goes into the result below.
    if (status != MkCharReader::kChar) break;
    if (MkCharReader::IsCodeInList(charClass, GetClassList(), GetClassCount())) {
      ++n;
      continue;
    }
    if (charClass == MkCharClass::kShunned || charClass == MkCharClass::kNonSGML) {
      // Kept as read: the text is the user's, and the report says where it is.
      ReportErrorAtLastChar(MkParseError::kUnassignedChar, CharFaultSeverity(), {std::to_string(ch)});
      ++n;
      continue;
    }
    // The first character outside the run goes back for the next clause: two spaces and a letter
    // give a token of 2, with the letter unread.
    reader->StepBackOne();
    break;
  }
  if (n <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(n);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
