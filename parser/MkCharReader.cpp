#include "parser/MkCharReader.h"

#include <string>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkCharReader, MkVControl)

MkCharReader::MkCharReader(MkParseCoordinator* coordinator, MkParseMgr* parseMgr)
    : MkVControl(nullptr, 0, coordinator, nullptr, nullptr, parseMgr, MkParseControl::kCharReader) {
  m_parseMgr = parseMgr;
}

void MkCharReader::Init() {
  MkVControl::Init();
  m_parseMgr = nullptr;
  m_entities = nullptr;
  m_tables = nullptr;
}

void MkCharReader::Machine(std::int32_t command) {
  if (command == MkParseCmd::kSetUpDone) Setup();
}

void MkCharReader::Setup() {
  if (!m_parseMgr) return;
  m_entities = vcast<MkEntityMgr>(m_parseMgr->FindParseControl(MkParseControl::kEntityMgr));
  BindSyntax();
}

void MkCharReader::BindSyntax() {
  auto* syntax = m_parseMgr ? vcast<MkDocSyntaxMgr>(m_parseMgr->FindDocControl(MkParseControl::kDocSyntaxMgr))
                            : nullptr;
  m_tables = syntax ? syntax->GetCharVerify() : nullptr;
}

bool MkCharReader::AtEntityEnd() { return m_entities && m_entities->AtEndOfCurrent(); }

std::int16_t MkCharReader::ReadRawChar(std::uint8_t& ch) {
  ch = 0;
  if (!m_entities) return kInputEnd;
  const MkEntityMgr::Read read = m_entities->ReadChar();
  if (read.status == MkEntityMgr::kEntityEnd) return kEntityEnd;
  if (read.status == MkEntityMgr::kDocumentEnd) return kInputEnd;
  ch = read.character;
  return kChar;
}

std::int16_t MkCharReader::ReadChar(std::uint8_t& ch, std::uint16_t& charClass) {
  const std::int16_t status = ReadRawChar(ch);
  if (status == kChar && m_tables) charClass = m_tables->Classify(ch);
  return status;
}

std::int16_t MkCharReader::PeekStatus() {
  std::uint8_t ch = 0;
  const std::int16_t status = ReadRawChar(ch);
  if (status == kChar) StepBackOne();
  return status;
}

void MkCharReader::StepBack(std::int32_t n) {
  if (m_entities) m_entities->BackUp(n);
}

bool MkCharReader::IsSeparator(std::uint8_t ch) {
  if (m_tables) return m_tables->IsSeparatorChar(ch);
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::int16_t MkCharReader::CountWord(std::int32_t& n) {
  n = 0;
  bool leading = true;
  std::uint8_t ch = 0;
  while (n < kWordLimit) {
    const std::int16_t status = ReadRawChar(ch);
    if (status != kChar) return status;
    if (IsSeparator(ch)) {
      if (!leading) {
        StepBackOne();
        return kChar;
      }
    } else {
      leading = false;
    }
    ++n;
  }
  return kChar;
}

void MkCharReader::CopyText(MkHandle* target, std::int32_t start, std::int32_t length) {
  if (!target) return;
  const MkHandle* buffer = m_entities ? m_entities->GetBuffer() : nullptr;
  const std::string* text = buffer ? buffer->GetText() : nullptr;
  target->AssignText(std::string_view());
  if (!text || start < 1 || length <= 0) return;
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= text->size()) return;
  target->AssignText(std::string_view(*text).substr(from, static_cast<std::size_t>(length)));
}
