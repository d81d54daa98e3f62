// One entry of the recognition-mode stack: the mode, the delimiter that opened it and the input
// position at which the opening clause started.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"

// Not persistent.
class MkRecogModeEntry : public MkBasicData {
  VK_DECLARE_CLASS(MkRecogModeEntry)
 public:
  // Level -1: an initial entry.
  static constexpr std::int32_t kInitialLevel = -1;

  MkRecogModeEntry() = default;
  MkRecogModeEntry(std::int32_t mode, std::int16_t delimiter, std::int32_t level);

  void Init() override;

  virtual std::int16_t GetDelimiter();
  virtual std::int32_t GetMode();
  virtual std::int32_t GetLevel();
  virtual void Set(std::int32_t mode, std::int16_t delimiter, std::int32_t level);
  virtual void SetModeDelimiter(std::int32_t mode, std::int16_t delimiter);
  virtual void SetMode(std::int32_t mode);

 private:
  std::int32_t m_mode = 0;
  std::int32_t m_delimiter = 500;
  std::int32_t m_level = kInitialLevel;
};
