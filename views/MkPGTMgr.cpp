#include "views/MkPGTMgr.h"

#include <algorithm>

#include "kit/core/vcontainer.h"
#include "kit/core/vdialogItem.h"

VK_DEFINE_CLASS(MkPGTMgr, MkManager)

namespace {
std::int32_t g_pageLength = MkPGTMgr::kMaxPageLength;
std::int32_t g_pageSlack = MkPGTMgr::kMaxPageSlack;
std::int32_t g_pageHeight = MkPGTMgr::kMaxPageLength;
std::int32_t g_pageBase = MkPGTMgr::kMaxPageLength;
constexpr std::int32_t kNone = -1;
// The top of the item that ended the page before the current one below it (kNone when the
// current page began otherwise), and where that page began.
std::int32_t g_besideTop = kNone;
std::int32_t g_besideOffset = 0;
std::int32_t g_currentPage = 0;
std::int32_t g_pageOffset = 0;
std::int32_t g_shownPage = -1;
std::int32_t g_target = -1;
std::uint64_t g_placedOnShownPage = 0;
std::uint64_t g_placed = 0;
// Read and written on the main thread only, as every layout pass is.
std::vector<std::int32_t>& PGTMgrPageStarts() {
  static std::vector<std::int32_t> starts;
  return starts;
}
}  // namespace

void MkPGTMgr::Init() {
  Reset();
  MkManager::Init();
}

void MkPGTMgr::Reset() {
  g_pageLength = kMaxPageLength;
  g_pageSlack = kMaxPageSlack;
  g_pageHeight = kMaxPageLength;
  g_pageBase = kMaxPageLength;
  g_besideTop = kNone;
  g_currentPage = 0;
  g_pageOffset = 0;
  g_shownPage = -1;
  g_target = -1;
  PGTMgrPageStarts().clear();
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

// A pass that places nothing on the shown page (a page past the last) shows an empty page of
// the page's length, not the height some earlier pass left.
void MkPGTMgr::SetPage(std::int32_t page, std::int32_t offset) {
  g_currentPage = page;
  g_pageOffset = offset;
  g_pageHeight = g_pageLength;
  g_pageBase = g_pageLength;
  g_besideTop = kNone;
  PGTMgrPageStarts().assign(1, offset);
}

void MkPGTMgr::SetPageBase(std::int32_t height) { g_pageBase = height; }

void MkPGTMgr::PlacePage(std::int32_t shownPage, std::int32_t target, std::int32_t presentHeight,
                         const std::function<void()>& place) {
  const auto pass = [&](std::int32_t base) {
    SetPage(1, 0);
    SetShownPage(shownPage);
    SetTarget(target);
    SetPageBase(base);
    place();
  };
  const std::int32_t base = std::clamp(presentHeight, g_pageLength, kMaxItemHeight);
  pass(base);
  // The page height depends on the document's rectangles alone: the second pass ends as the first.
  if (g_pageHeight != base) pass(g_pageHeight);
}

void MkPGTMgr::SetShownPage(std::int32_t page) { g_shownPage = page; }
void MkPGTMgr::SetTarget(std::int32_t y) { g_target = y; }
std::int32_t MkPGTMgr::GetPageHeight() { return g_pageHeight; }
std::int32_t MkPGTMgr::GetCurrentPage() { return g_currentPage; }
std::int32_t MkPGTMgr::GetShownPage() { return g_shownPage; }
const std::vector<std::int32_t>& MkPGTMgr::GetPageStarts() { return PGTMgrPageStarts(); }

namespace {
// The item at `top` below the shown page's top, placed up from the page's base or its height.
vrect PGTMgrPlaceOnShownPage(std::int32_t x, std::int32_t top, std::int32_t width, std::int32_t height) {
  const std::int32_t shown = std::min(height, MkPGTMgr::kMaxItemHeight - top);
  g_pageHeight = std::max({g_pageHeight, top + shown, g_pageLength});
  return {x, std::max(g_pageBase, g_pageHeight) - shown - top, width, shown};
}
}  // namespace

vrect MkPGTMgr::MapRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  vrect answer;
  if (g_shownPage == kTargetPage && g_target - g_pageOffset < g_pageLength) g_shownPage = g_currentPage;
  const std::int32_t bottom = y + height;
  // An item beside the one that ended the page below it (the next in its row) begins above
  // where the next page begins: it stays with that item, and the next page begins below both.
  if (y < g_pageOffset && g_besideTop != kNone && y >= g_besideTop) {
    if (g_currentPage - 1 == g_shownPage) answer = PGTMgrPlaceOnShownPage(x, y - g_besideOffset, width, height);
    if (bottom > g_pageOffset) {
      g_pageOffset = bottom;
      PGTMgrPageStarts().back() = bottom;
    }
    return answer;
  }
  // Items after the shown page cost nothing.
  if (g_currentPage > g_shownPage) return answer;
  // An item reaching past the slack begins a new page.
  if (bottom > g_pageOffset + g_pageLength + g_pageSlack) {
    g_besideTop = kNone;
    ++g_currentPage;
    g_pageOffset = y;
    PGTMgrPageStarts().push_back(y);
  }
  if (g_currentPage == g_shownPage) answer = PGTMgrPlaceOnShownPage(x, y - g_pageOffset, width, height);
  // An item ending past the page length ends the page with it.
  if (bottom > g_pageOffset + g_pageLength) {
    g_besideTop = y;
    g_besideOffset = g_pageOffset;
    ++g_currentPage;
    g_pageOffset = bottom;
    PGTMgrPageStarts().push_back(bottom);
  }
  return answer;
}

vrect MkPGTMgr::SetItemBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                              vdialogItem* item) {
  const vrect mapped = MapRect(x, y, width, height);
  ++g_placed;
  if (mapped != vrect{}) ++g_placedOnShownPage;
  if (!item || item->GetBounds() == mapped) return mapped;
  item->SetBounds(mapped);
  if (vcontainer* container = item->GetContainer())
    container->InvalidateItem(item);
  else
    item->Invalidate();
  return mapped;
}

bool MkPGTMgr::PastShownPage(std::int32_t top) {
  return g_shownPage != kTargetPage && g_currentPage > g_shownPage && (g_besideTop == kNone || top >= g_pageOffset);
}

std::uint64_t MkPGTMgr::PlacedOnShownPage() { return g_placedOnShownPage; }

std::uint64_t MkPGTMgr::Placed() { return g_placed; }
