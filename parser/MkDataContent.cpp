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

bool MkDataContent::IsFirstOf(const Firsts& firsts, std::uint8_t ch) {
  for (std::uint8_t first : firsts) {
    if (first == 0) return false;
    if (first == ch) return true;
  }
  return false;
}

void MkDataContent::ReportSyntaxError(std::int32_t number, std::int32_t severity) {
  ReportError(number, severity, MkReportType::kLocated, {});
}

namespace {

// Which bytes a run of data content takes at once in a mode: neither a delimiter character nor
// the first of the mode's delimiters, and significant. Asked for every character of the text:
// each byte is worked out once for the character tables, their classes and the mode's firsts.
struct DataContentPlainBytes {
  const MkCharVerify* tables = nullptr;
  std::uint64_t classes = 0;
  MkDataContent::Firsts firsts{};
  std::array<std::int8_t, 256> plain{};  // 0 not known yet, 1 taken, -1 not
};

constexpr std::int32_t kKeptModes = 64;

DataContentPlainBytes* PlainBytesFor(std::int32_t mode, MkCharVerify* tables, const MkDataContent::Firsts& firsts) {
  if (mode < 0 || mode >= kKeptModes) return nullptr;
  static std::array<DataContentPlainBytes, kKeptModes> kept;
  DataContentPlainBytes& bytes = kept[static_cast<std::size_t>(mode)];
  if (bytes.tables != tables || bytes.classes != tables->GetClassVersion() || bytes.firsts != firsts) {
    bytes.tables = tables;
    bytes.classes = tables->GetClassVersion();
    bytes.firsts = firsts;
    bytes.plain.fill(0);
  }
  return &bytes;
}

}  // namespace

bool MkDataContent::IsPlain(std::uint8_t byte, MkCharVerify* tables, const Firsts& firsts) {
  std::uint8_t classified = byte;
  return !(tables->ClassifyKnown(classified) == MkCharClass::kDelimChar || IsFirstOf(firsts, byte) ||
           !tables->IsSignificantChar(classified));
}

std::size_t MkDataContent::PlainPrefix(std::string_view run, std::int32_t mode, MkCharVerify* tables,
                                       const Firsts& firsts) {
  std::size_t plain = 0;
  if (DataContentPlainBytes* known = PlainBytesFor(mode, tables, firsts)) {
    while (plain < run.size()) {
      const auto byte = static_cast<std::uint8_t>(run[plain]);
      std::int8_t& taken = known->plain[byte];
      if (taken == 0) taken = IsPlain(byte, tables, firsts) ? 1 : -1;
      if (taken < 0) break;
      ++plain;
    }
  } else {
    while (plain < run.size() && IsPlain(static_cast<std::uint8_t>(run[plain]), tables, firsts)) ++plain;
  }
  return plain;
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
    const std::size_t plain = PlainPrefix(run, m_mode, tables, m_firsts);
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
    // read with the SGML tables, for one). Kept, it is data even when nothing else is: a run
    // made of it alone would otherwise fail here and on every retry, and a tag or a reference
    // written just before it would make a saved file that no longer opens.
    ReportErrorAtLastChar(MkParseError::kBadDataChar, CharFaultSeverity(), {std::to_string(static_cast<int>(ch))});
    result = MkClauseResult::kComplete;
  }
  if (result == MkClauseResult::kComplete) MakeClauseToken(length, 1);
  return static_cast<std::int16_t>(result + status);
}
