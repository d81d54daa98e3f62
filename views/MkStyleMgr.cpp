// The style manager's fixed tables.
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkStyleMgr, MkManager)

namespace {
MkStyleMgr* s_instance = nullptr;
}  // namespace

void MkStyleMgr::Destroy() {
  if (s_instance == this) s_instance = nullptr;
  MkManager::Destroy();
}

std::int16_t MkStyleMgr::ColourCodeForIndex(std::int32_t code) {
  // Indexed by content type 1 to 10: red, green, blue, black, white, red, cyan, red, cyan, black.
  static constexpr std::int16_t kColours[] = {102, 103, 104, 100, 101, 102, 105, 102, 105, 100};
  if (code < 1 || code > 10) return 9999;
  return kColours[code - 1];
}

std::int16_t MkStyleMgr::GetOptions() { return m_options; }

MkStyleMgr* MkStyleMgr::Instance() { return s_instance; }

void MkStyleMgr::SetInstance(MkStyleMgr* manager) { s_instance = manager; }
