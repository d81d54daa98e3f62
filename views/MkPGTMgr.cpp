#include "views/MkPGTMgr.h"

VK_DEFINE_CLASS(MkPGTMgr, MkManager)

namespace {
std::int32_t g_pageLength = MkPGTMgr::kMaxPageLength;
std::int32_t g_pageSlack = MkPGTMgr::kMaxPageSlack;
}  // namespace

void MkPGTMgr::Init() {
  Reset();
  MkManager::Init();
}

void MkPGTMgr::Reset() {
  g_pageLength = kMaxPageLength;
  g_pageSlack = kMaxPageSlack;
}

// A page of no length would never end a paging pass.
void MkPGTMgr::SetPageLength(std::int32_t n) {
  if (n < 1) return;
  g_pageLength = n > kMaxPageLength ? kMaxPageLength : n;
}

void MkPGTMgr::SetPageSlack(std::int32_t n) {
  if (n < 1) return;
  g_pageSlack = n > kMaxPageSlack ? kMaxPageSlack : n;
}

std::int32_t MkPGTMgr::GetPageLength() { return g_pageLength; }
std::int32_t MkPGTMgr::GetPageSlack() { return g_pageSlack; }
