// The paging pass: where each item of a pass lands, as a table of passes, and that an item whose
// rectangle did not move is not redrawn.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vdialogItem.h"
#include "views/MkPGTMgr.h"

namespace {

// One item of a pass: its top and height in the document, counted downwards, and the rectangle
// MapRect must answer. Kit rectangles count upwards from the page's bottom, so y comes out as page
// height - (item y - page top) - height. On page 1 an item at 100 of height 20 lands at 32000 -
// 100 - 20 = 31880.
struct Item {
  std::int32_t y;
  std::int32_t height;
  vrect expected;  // x 10 and width 50 in, the kit rectangle out
};

// The items go through MapRect in the order listed, and the order matters: the items before one
// decide where the pages break. shownPage counts from 1, and an item off that page must answer
// kEmpty.
struct Pass {
  std::string name;
  std::int32_t shownPage;
  std::vector<Item> items;
  std::int32_t pageHeight;  // after the pass
};

vrect At(std::int32_t y, std::int32_t height) { return {10, y, 50, height}; }
const vrect kEmpty{};

// A page is 32000 long with a slack of 400. An item whose bottom stays within the slack ends the
// page, which stretches to that bottom: 31990 + 20 = 32010. One that reaches further opens the
// next page: 32390 + 20 = 32410 is past 32400. A neighbour beside the item that ended the page can
// stretch it again: the one at 31995 takes it to 32015, while the first item keeps the answer
// worked out for 32010.
const Pass kPasses[] = {
    {"an item on the first page", 1, {{100, 20, At(31880, 20)}}, 32000},
    {"within the slack the item stays and ends the page",
     1,
     {{31990, 20, At(0, 20)}, {32010, 10, kEmpty}},
     32010},
    {"the item after one that ended a page is on the next", 2, {{31990, 20, kEmpty}, {32010, 10, At(31990, 10)}}, 32000},
    {"past the slack the item begins the next page", 1, {{32390, 20, kEmpty}}, 32000},
    {"the next page begins at the item that broke before", 2, {{32390, 20, At(31980, 20)}}, 32000},
    {"taller than a page: a page of its own, cut to the page and slack",
     2,
     {{0, 40000, At(0, 32400)}, {40000, 10, kEmpty}},
     32400},
    {"the page after the tall item starts below it", 3, {{0, 40000, kEmpty}, {40000, 10, At(31990, 10)}}, 32000},
    {"items after the shown page get nothing, even within its length",
     1,
     {{31990, 20, At(0, 20)}, {100, 20, kEmpty}},
     32010},
    {"a page past the last is empty, of the page's length", 5, {{100, 20, kEmpty}}, 32000},
    {"the item beside the one that ended the page stays with it",
     1,
     {{31990, 20, At(0, 20)}, {31995, 20, At(0, 20)}, {32015, 10, kEmpty}},
     32015},
    {"the page after a row that ended a page begins below the row",
     2,
     {{31990, 20, kEmpty}, {31995, 20, kEmpty}, {32015, 10, At(31990, 10)}},
     32000},
    {"an item above the row that ended the page is no neighbour of it",
     1,
     {{31990, 20, At(0, 20)}, {31980, 20, kEmpty}},
     32010},
};

class PagingPass : public ::testing::TestWithParam<Pass> {
 protected:
  // The paging state belongs to no object and outlives a test, so it is reset on both sides;
  // otherwise the pages one pass reached could shape the next.
  void SetUp() override { MkPGTMgr::Reset(); }
  void TearDown() override { MkPGTMgr::Reset(); }
};

TEST_P(PagingPass, EachItemLandsWhereThePageRulesPutIt) {
  const Pass& pass = GetParam();
  MkPGTMgr::SetPage(1, 0);
  MkPGTMgr::SetShownPage(pass.shownPage);
  MkPGTMgr::SetTarget(-1);
  for (const Item& item : pass.items)
    EXPECT_EQ(MkPGTMgr::MapRect(10, item.y, 50, item.height), item.expected) << "item at " << item.y;
  // Read after the last item, because any item that ends the page can still change its height.
  EXPECT_EQ(MkPGTMgr::GetPageHeight(), pass.pageHeight);
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore. The results must stay distinct, or the suite will not register. The cast is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, PagingPass, ::testing::ValuesIn(kPasses), [](const auto& info) {
  std::string name;
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(MkPGTMgr, TheTargetPagePicksThePageHoldingTheTarget) {
  MkPGTMgr::Reset();
  MkPGTMgr::SetPage(1, 0);
  MkPGTMgr::SetShownPage(MkPGTMgr::kTargetPage);
  MkPGTMgr::SetTarget(32500);
  EXPECT_EQ(MkPGTMgr::MapRect(10, 100, 50, 20), kEmpty) << "the target is not on page 1";
  // The page is picked as an item begins, so the item that opens the target's page is not yet on it.
  EXPECT_EQ(MkPGTMgr::MapRect(10, 32390, 50, 20), kEmpty);
  // The page opened at 32390, so this item stands 20 below its top: 32000 - 20 - 20 = 31960.
  EXPECT_EQ(MkPGTMgr::MapRect(10, 32410, 50, 20), At(31960, 20));
  MkPGTMgr::Reset();
}

TEST(MkPGTMgr, AnItemThatDidNotMoveIsNotRedrawn) {
  MkPGTMgr::Reset();
  MkOwner<vcontainer> container = MkMake<vcontainer>();
  MkOwner<vdialogItem> item = MkMake<vdialogItem>();
  container->AppendItem(item.get());
  // Both passes start from the same page and position, so the second must arrive at the same
  // rectangle as the first.
  const auto pass = [&] {
    MkPGTMgr::SetPage(1, 0);
    MkPGTMgr::SetShownPage(1);
    return MkPGTMgr::SetItemBounds(10, 100, 50, 20, item.get());
  };
  EXPECT_EQ(pass(), At(31880, 20));
  EXPECT_EQ(item->GetBounds(), At(31880, 20));
  // The first pass moved the item from its initial bounds, which must invalidate; the count after
  // it is the baseline for the second.
  const int redraws = container->Invalidations();
  EXPECT_GT(redraws, 0);
  EXPECT_EQ(pass(), At(31880, 20));
  EXPECT_EQ(container->Invalidations(), redraws) << "nothing moved: nothing redrawn";
  // The container was given a bare pointer, and the item, declared after it, is destroyed first,
  // so it is taken out beforehand.
  container->RemoveItem(item.get());
  MkPGTMgr::Reset();
}

}  // namespace

namespace {

// Entry 0 of the starts is the top of page 1. A tall item that opens the document gives 0 twice,
// for the empty first page and for its own. In the three-page case 30000 + 30000 is past the
// slack, so page 2 begins at 30000; 62500 lies 32500 below that, so page 3 begins there.
TEST(MkPGTMgrStarts, APassRecordsWhereEachPageItReachedBegins) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;  // y, height
    std::vector<std::int32_t> starts;
  };
  const Case cases[] = {
      {"one page", {{0, 20}, {20, 20}}, {0}},
      {"an item within the slack ends its page at its bottom", {{31990, 20}, {32010, 10}}, {0, 32010}},
      {"an item past the slack begins the next page", {{100, 20}, {32390, 20}}, {0, 32390}},
      {"a tall item has a page of its own, the first left empty", {{0, 40000}, {40000, 10}}, {0, 0, 40000}},
      {"three pages", {{0, 30000}, {30000, 30000}, {62500, 10}}, {0, 30000, 62500}},
      {"a row that ends a page: the next begins below the lowest of it", {{31990, 20}, {31992, 30}}, {0, 32022}},
  };
  for (const Case& c : cases) {
    MkPGTMgr::Reset();
    MkPGTMgr::SetPage(1, 0);
    // A shown page no target resolves: the pass only measures.
    MkPGTMgr::SetShownPage(MkPGTMgr::kTargetPage);
    // The target lies far below every item, so no page is picked and each answer is empty, yet the
    // breaks are still recorded.
    MkPGTMgr::SetTarget(1 << 30);
    for (const auto& [y, height] : c.items) EXPECT_EQ(MkPGTMgr::MapRect(0, y, 10, height), vrect{}) << c.name;
    EXPECT_EQ(MkPGTMgr::GetPageStarts(), c.starts) << c.name;
  }
  MkPGTMgr::Reset();
  EXPECT_TRUE(MkPGTMgr::GetPageStarts().empty());
}

}  // namespace

namespace {

// A page shown by PlacePage: every item of it stands at its distance from the page's top, also
// when the item that ends it reaches into the slack; the page's present height is only a guess.
TEST(MkPGTMgrPlacePage, TheItemsOfAPageStandBelowItsTopWhereverThePageEnds) {
  struct Case {
    std::string name;
    std::int32_t shownPage;
    std::int32_t presentHeight;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;  // y, height
    std::int32_t pageHeight;
    int passes;
  };
  // The passes column follows from the guess: when the page ends at the height it was presumed to
  // have, one pass is enough (32010 and 32010). Any other outcome, higher or lower, takes a second
  // pass with the height just found.
  const Case cases[] = {
      {"a page of its length", 1, 32000, {{100, 20}, {31000, 20}}, 32000, 1},
      {"ended in the slack, first shown", 1, 0, {{100, 20}, {31990, 20}, {32010, 10}}, 32010, 2},
      {"ended in the slack as it was before", 1, 32010, {{100, 20}, {31990, 20}, {32010, 10}}, 32010, 1},
      {"ended higher than before", 1, 32300, {{100, 20}, {31990, 20}, {32010, 10}}, 32010, 2},
      {"the second page ended in the slack", 2, 0, {{31990, 20}, {32010, 10}, {64000, 30}}, 32020, 2},
      {"a tall item fills its page", 2, 0, {{0, 40000}, {40000, 10}}, 32400, 2},
  };
  for (const Case& c : cases) {
    MkPGTMgr::Reset();
    int passes = 0;
    std::vector<vrect> answers;
    std::int32_t pageTop = 0;
    MkPGTMgr::PlacePage(c.shownPage, -1, c.presentHeight, [&] {
      ++passes;
      // Only the last pass counts, since an earlier one may have placed its items by a wrong
      // height.
      answers.clear();
      for (const auto& [y, height] : c.items) answers.push_back(MkPGTMgr::MapRect(10, y, 50, height));
      pageTop = MkPGTMgr::GetPageStarts()[c.shownPage - 1];
    });
    EXPECT_EQ(MkPGTMgr::GetPageHeight(), c.pageHeight) << c.name;
    EXPECT_EQ(passes, c.passes) << c.name;
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const vrect& r = answers[i];
      if (r == kEmpty) continue;
      // Undoes the flip to get the distance from the page's top: the item at 31990 on a page of
      // 32010 gives 32010 - 0 - 20 = 31990.
      const std::int32_t top = c.pageHeight - r.y - r.height;
      EXPECT_EQ(top, c.items[i].first - pageTop) << c.name << ": item " << i;
      // Placed by a height of 32000, that same item would land at -10, below the page's bottom.
      EXPECT_GE(r.y, 0) << c.name << ": item " << i;
    }
  }
  MkPGTMgr::Reset();
}

}  // namespace
