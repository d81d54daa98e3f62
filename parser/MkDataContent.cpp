#include "parser/MkDataContent.h"

#include <string>
#include <string_view>

#include "dtd/MkEntityMgr.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkRecogModes.h"

VK_DEFINE_CLASS(MkDataContent, MkSGMLComplexData)

void MkDataContent::Init() {
  MkSGMLComplexData::Init();
  m_mode = MkRecogModes::kNoMode;
  m_firsts.fill(0);
}

void MkDataContent::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  MkSGMLComplexData::DoSetupShort(parent, coordinator);
  MkParseMgr* context = GetContext();
  MkRecogModes* modes = context ? context->GetRecogModes() : nullptr;
  if (!modes) return;
  const std::int32_t mode = modes->CurrentMode();
  if (mode == m_mode) return;
  m_mode = mode;
  m_firsts.fill(0);
  modes->CurrentRowChars(m_firsts.data());
}

bool MkDataContent::IsDelimiterFirstChar(std::uint8_t ch) const {
  for (std::uint8_t first : m_firsts) {
    if (first == 0) return false;
    if (first == ch) return true;
  }
  return false;
}

void MkDataContent::ReportSyntaxError(std::int32_t number, std::int32_t severity) {
  ReportError(number, severity, MkReportType::kLocated, {});
}

std::int16_t MkDataContent::Recognise() {
  MkCharReader* reader = GetReader();
  MkCharVerify* tables = GetTables();
  if (!reader || !tables) return MkClauseResult::kFailed;
  std::int32_t length = 0;
  std::int16_t result = MkClauseResult::kFailed;
  std::int16_t status = MkCharReader::kChar;
  MkEntityMgr* entities = GetEntityMgr();
  for (;;) {
    // A run of plain characters is taken in one step; the character that ends it, as any
    // character where no run can be had, is read on its own below.
    const std::string_view run = entities ? entities->PeekRun() : std::string_view();
    std::size_t plain = 0;
    while (plain < run.size()) {
      std::uint8_t classified = static_cast<std::uint8_t>(run[plain]);
      if (tables->ClassifyKnown(classified) == MkCharClass::kDelimChar ||
          IsDelimiterFirstChar(static_cast<std::uint8_t>(run[plain])) || !tables->IsSignificantChar(classified))
        break;
      ++plain;
    }
    if (plain > 0) {
      entities->SkipRun(static_cast<std::int32_t>(plain));
      length += static_cast<std::int32_t>(plain);
      result = MkClauseResult::kComplete;
    }
    std::uint8_t ch = 0;
    status = reader->ReadRawChar(ch);
    if (status != MkCharReader::kChar) break;
    std::uint8_t classified = ch;
    if (tables->ClassifyKnown(classified) == MkCharClass::kDelimChar || IsDelimiterFirstChar(ch)) {
      const std::int32_t behind = GetEntityMgr()->GetPosition();
      std::int16_t role = MkCharReader::kNoDelimiter;
      status = reader->RecogniseDelimiterRole(ch, role);
      if (role != MkCharReader::kNoDelimiter) {
        GetEntityMgr()->SetPosition(behind - 1);
        break;
      }
      ++length;
      result = MkClauseResult::kComplete;
      continue;
    }
    ++length;
    if (tables->IsSignificantChar(classified)) {
      result = MkClauseResult::kComplete;
      continue;
    }
    // The byte stays as read: replacing it would change the user's text (a byte of UTF-8 text
    // read with the SGML tables, for one).
    ReportError(MkParseError::kBadDataChar, MkSeverity::kError, MkReportType::kLocated,
                {std::to_string(static_cast<int>(ch))});
  }
  if (result == MkClauseResult::kComplete) MakeClauseToken(length, 1);
  return static_cast<std::int16_t>(result + status);
}
