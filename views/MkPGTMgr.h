// The view paging: the kit keeps an item's rectangle in 16-bit values, so the layout of a long
// document is cut into pages during one placement pass, in layout order, and only the items of
// the shown page get a real rectangle; every other item gets the empty one. One state per
// program; start-up resets it before the configuration file may change the limits.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/base/MkManager.h"
#include "kit/core/vrect.h"

class vdialogItem;

class MkPGTMgr : public MkManager {
  VK_DECLARE_CLASS(MkPGTMgr)
 public:
  static constexpr std::int32_t kMaxPageLength = 32000;
  static constexpr std::int32_t kMaxPageSlack = 400;
  // The shown page that means: the page holding the target position.
  static constexpr std::int32_t kTargetPage = 999999;
  // The tallest an item is shown: a page with its slack.
  static constexpr std::int32_t kMaxItemHeight = kMaxPageLength + kMaxPageSlack;

  MkPGTMgr() = default;
  // Reset, then the manager's own.
  void Init() override;

  // Every limit and the pass to its default.
  static void Reset();
  // n, or the largest allowed when n is larger; a value below 1 (an
  // unreadable configuration value included) is ignored.
  static void SetPageLength(std::int32_t n);
  static void SetPageSlack(std::int32_t n);
  static std::int32_t GetPageLength();
  static std::int32_t GetPageSlack();

  // A pass begins: the page it fills and the document y where that page begins.
  static void SetPage(std::int32_t page, std::int32_t offset);
  static void SetShownPage(std::int32_t page);
  static void SetTarget(std::int32_t y);
  // The shown page's items are placed up from this height below the page's top, or from the
  // page height when that is larger; a pass begins with the page's length.
  static void SetPageBase(std::int32_t height);
  // The height of the shown page: its length, or the bottom of the item that ends it.
  static std::int32_t GetPageHeight();
  // A pass over the view (`place` places its items in layout order) that shows the page: when
  // the item ending the page reaches below the page's length, the pass runs again with the items
  // placed up from where the page ends, so that none above that item moves down over it. The
  // page's present height is the first guess: a page whose end did not move takes one pass.
  static void PlacePage(std::int32_t shownPage, std::int32_t target, std::int32_t presentHeight,
                        const std::function<void()>& place);
  static std::int32_t GetCurrentPage();
  // The page the last pass showed: after a pass for kTargetPage, the page holding the target.
  static std::int32_t GetShownPage();
  // The document y where each page the pass reached begins, the first page's first.
  static const std::vector<std::int32_t>& GetPageStarts();
  // The document rectangle (y down from the document's top) of the next item in layout order,
  // as its rectangle in the container (y up from the page's bottom), or the empty rectangle
  // when the item is not on the shown page. Moves the pass on.
  static vrect MapRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  // MapRect, given to the item only when it differs from the item's rectangle, which is then
  // redrawn: a pass in which nothing moved redraws nothing. Answers the mapped rectangle.
  static vrect SetItemBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             vdialogItem* item);
  // Whether the pass has left the shown page for the items that follow from document y `top`
  // down: each gets the empty rectangle. An item beside the one that ended the shown page still
  // shows on it while it begins above where the next page begins.
  static bool PastShownPage(std::int32_t top);
  // How many items SetItemBounds gave a rectangle other than the empty one, ever: a count that
  // did not move over part of a pass says that part holds only empty rectangles.
  static std::uint64_t PlacedOnShownPage();
  // How many items SetItemBounds placed, ever, on the shown page or not.
  static std::uint64_t Placed();
};
