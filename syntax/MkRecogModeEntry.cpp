/*
 * Holds the mode, delimiter and level of one stack entry as plain values, which the mode stack can
 * change in place while the entry is on top.
 */
#include "syntax/MkRecogModeEntry.h"

VK_DEFINE_CLASS(MkRecogModeEntry, MkBasicData)

MkRecogModeEntry::MkRecogModeEntry(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  Init();
  Set(mode, delimiter, level);
}

void MkRecogModeEntry::Init() {
  MkBasicData::Init();
  m_mode = 0;
  m_delimiter = 500;
  m_level = kInitialLevel;
}

std::int16_t MkRecogModeEntry::GetDelimiter() { return static_cast<std::int16_t>(m_delimiter); }

std::int32_t MkRecogModeEntry::GetMode() { return m_mode; }

std::int32_t MkRecogModeEntry::GetLevel() { return m_level; }

void MkRecogModeEntry::Set(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  m_mode = mode;
  m_delimiter = delimiter;
  m_level = level;
}

// The level stays, so MkRecogModes::PopToLevel still drops the entry by the position it was pushed
// with.
void MkRecogModeEntry::SetModeDelimiter(std::int32_t mode, std::int16_t delimiter) {
  m_mode = mode;
  m_delimiter = delimiter;
}

void MkRecogModeEntry::SetMode(std::int32_t mode) { m_mode = mode; }
