// The view paging limits: how long a page of an editing view may grow and
// how far an item may reach below it. One set per program; start-up resets
// them before the configuration file may change them. The paging pass
// itself comes with the editing views.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"

class MkPGTMgr : public MkManager {
  VK_DECLARE_CLASS(MkPGTMgr)
 public:
  static constexpr std::int32_t kMaxPageLength = 32000;
  static constexpr std::int32_t kMaxPageSlack = 400;

  MkPGTMgr() = default;
  // Reset, then the manager's own.
  void Init() override;

  // Every limit to its default.
  static void Reset();
  // n, or the largest allowed when n is larger; a value below 1 (an
  // unreadable configuration value included) is ignored.
  static void SetPageLength(std::int32_t n);
  static void SetPageSlack(std::int32_t n);
  static std::int32_t GetPageLength();
  static std::int32_t GetPageSlack();
};
