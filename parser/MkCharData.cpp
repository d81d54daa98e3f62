/*
 * Counts raw characters until a delimiter is recognised or the reading ends, then makes one token
 * of them.
 */
#include "parser/MkCharData.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"

VK_DEFINE_CLASS(MkCharData, MkSGMLData)

void MkCharData::Init() {
  MkSGMLData::Init();
  m_unterminated = kNoError;
}

std::int16_t MkCharData::Recognise() {
  MkCharReader* reader = GetReader();
  MkCharVerify* tables = GetTables();
  if (!reader || !tables) return MkClauseResult::kFailed;
  std::int32_t length = 0;
  std::int16_t status = MkCharReader::kChar;
  for (;;) {
    std::uint8_t ch = 0;
    status = reader->ReadRawChar(ch);
    if (status != MkCharReader::kChar) break;
    // Classified as a copy, so that the recognition below gets the character as it was read.
    std::uint8_t classified = ch;
    if (tables->Classify(classified) == MkCharClass::kDelimChar) {
      std::int16_t role = MkCharReader::kNoDelimiter;
      std::int32_t found = 0;
      reader->RecogniseDelimiter(ch, role, found);
      if (role != MkCharReader::kNoDelimiter) {
        // Recognition leaves the reader after the delimiter's last character. Stepping back its
        // whole length, 2 for "--", leaves it for the next clause to read.
        reader->StepBack(found);
        break;
      }
      ++length;
      continue;
    }
    ++length;
    if (!tables->IsSignificantChar(classified))
      ReportErrorAtLastChar(MkParseError::kBadCommentChar, CharFaultSeverity(), {});
  }
  if (status != MkCharReader::kChar && m_unterminated != kNoError)
    ReportSyntaxError(m_unterminated, MkSeverity::kFatal);
  // The reader's status is added to the result, so one number also tells how the reading ended.
  if (length <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseToken(length, 1);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
