// The clump base: its size by state and by the printing limit, its place in the pane's
// coordinates, its texts, and the press the kit raises in.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkVClump.h"

namespace {

// Controller and clump host in one object, so the pointer given to SetUp also answers for the
// status, the limit and the page area. The fields are open so that a test can change them between
// two placements without another SetUp.
class ClumpHostControl : public MkVControl, public MkClumpHost {
 public:
  std::int32_t status = kStatusNormal;
  std::int32_t limit = 0;
  std::int32_t page = 0;
  std::int32_t ViewStatus() const override { return status; }
  std::int32_t GetLayoutLimit() const override { return limit; }
  std::int32_t PageAreaHeight() const override { return page; }
};

// A clump whose kit handling of a press raises.
class RaisingClump : public MkVClump {
 protected:
  // Gives no value back, because the raise leaves first. The true seen in the press test is
  // therefore HandleButtonDown's own answer.
  bool KitButtonDown(const vbuttonEvent&) override { vraise("RaisingClump - press"); }
};

class MkVClumpTest : public ::testing::Test {
 protected:
  MkVClumpTest() {
    container.Init();
    container.SetBounds({0, 0, 300, 400});
    host.Init();
    clump.Init();
  }
  // Ends in the reverse order of Init: the clump before the host and the container it was set up
  // with, so it has let go of both while they still exist.
  ~MkVClumpTest() override {
    clump.Destroy();
    host.Destroy();
    container.Destroy();
  }
  vcontainer container;
  ClumpHostControl host;
  MkVClump clump;
};

TEST_F(MkVClumpTest, SetUpJoinsTheContainerTakesTheStateAndNoTyping) {
  host.SetState(MkClumpState::kShown);
  clump.SetUp(nullptr, &container, &host, nullptr, 117);
  EXPECT_EQ(clump.GetContainer(), &container);
  EXPECT_EQ(clump.GetClumpTag(), 117);
  EXPECT_EQ(clump.GetController(), &host);
  EXPECT_EQ(clump.GetDisplayState(), MkClumpState::kShown);
  EXPECT_EQ(clump.GetBounds(), (vrect{0, 0, 50, 50}));
  EXPECT_FALSE(clump.AcceptsTyping());
  EXPECT_FALSE(clump.CanFocus());
  EXPECT_TRUE(clump.IsWrap());
  EXPECT_FALSE(clump.HasBorder());
}

// States 4 and 10 take 50 by 50, states 3 and 5 nothing. With status 5004 and limit 100 only the
// top edge counts: a clump at 99 keeps its full size although it reaches 149, one at exactly 100
// takes no room. Status 5001 ignores the same limit.
TEST_F(MkVClumpTest, SizeByStateAndByThePrintingLimit) {
  clump.SetUp(nullptr, &container, &host, nullptr, 1);
  struct Case {
    std::int16_t state;
    std::int32_t status;
    std::int32_t limit;
    std::int32_t y;
    vsize size;
  };
  const Case cases[] = {
      {4, 5000, 0, 0, {50, 50}},      {10, 5000, 0, 0, {50, 50}},     {5, 5000, 0, 0, {0, 0}},
      {3, 5000, 0, 0, {0, 0}},        {4, 5004, 100, 100, {0, 0}},    {4, 5004, 100, 150, {0, 0}},
      {4, 5004, 100, 99, {50, 50}},   {4, 5001, 100, 150, {50, 50}},
  };
  for (const Case& c : cases) {
    // State, status and limit are set before PlaceAt, which works out the size from them. One
    // clump serves all cases, so full size after an empty one also shows that no earlier size
    // sticks.
    clump.SetDisplayState(c.state);
    host.status = c.status;
    host.limit = c.limit;
    EXPECT_EQ(clump.PlaceAt(10, c.y), c.size) << c.state << " " << c.status << " " << c.y;
    EXPECT_EQ(clump.GetSize(), c.size);
    EXPECT_EQ(clump.GetPosition(), (vpoint{10, c.y}));
    EXPECT_EQ(clump.IsShown(), MkClumpState::IsShown(c.state));
  }
}

// Document positions count down from the top, pane bounds up from the bottom. A top at 30 with
// height 50 in a 400 high view gives a lower edge at 320.
TEST_F(MkVClumpTest, PlaceInViewTurnsTheDocumentPositionUpsideDown) {
  clump.SetUp(nullptr, &container, &host, nullptr, 1);
  clump.PlaceAt(8, 30);
  clump.PlaceInView(400);
  EXPECT_EQ(clump.GetBounds(), (vrect{8, 400 - 30 - 50, 50, 50}));
}

// The page area is added to the asked position before the comparison. With 100 added, 100 to 149
// become 200 to 249, inside the clump; 150 becomes 250, its excluded bottom edge. A miss answers
// 0.
TEST_F(MkVClumpTest, TopIfContainsCountsThePageAreaAndExcludesTheBottomEdge) {
  clump.SetUp(nullptr, &container, &host, nullptr, 1);
  host.page = 100;
  clump.PlaceAt(0, 200);
  EXPECT_EQ(clump.TopIfContains(100), 200);
  EXPECT_EQ(clump.TopIfContains(149), 200);
  EXPECT_EQ(clump.TopIfContains(150), 0);
  EXPECT_EQ(clump.TopIfContains(99), 0);
}

// The strip starts where the text ends, 10 + 40 = 50, and takes the rest of the container, 300 -
// 50 = 250. The width is read at each call, hence 900 - 50 = 850 after the resize. A height of 0
// gives an empty strip.
TEST_F(MkVClumpTest, TheRedrawStripReachesTheContainersRightEdge) {
  clump.SetUp(nullptr, &container, &host, nullptr, 1);
  EXPECT_EQ(clump.InvalToRightEdge(10, 20, 40, 0), vrect{});
  const int before = container.Invalidations();
  EXPECT_EQ(clump.InvalToRightEdge(10, 20, 40, 16), (vrect{50, 20, 250, 16}));
  EXPECT_GT(container.Invalidations(), before);
  container.SetBounds({0, 0, 900, 400});
  EXPECT_EQ(clump.InvalToRightEdge(10, 20, 40, 16).width, 850);
}

TEST_F(MkVClumpTest, TextsFromHandlesAndAppends) {
  clump.SetUp(nullptr, &container, &host, nullptr, 1);
  clump.SetTextFromHandle(MkMake<MkHandle>(std::string_view("abc")), false);
  EXPECT_EQ(clump.GetText(), "abc");
  clump.AppendText("de", true);
  EXPECT_EQ(clump.GetText(), "abcde");
  EXPECT_EQ(clump.TextLength(), 5);
  clump.SetTextFrom(nullptr, false);
  EXPECT_EQ(clump.GetText(), "");
}

// This clump gets Init but no SetUp, so the press is also handled without a container or a
// controller.
TEST(MkVClumpPressTest, ARaiseInTheKitsPressIsStoppedAndCountsAsHandled) {
  RaisingClump clump;
  clump.Init();
  vbuttonEvent press;
  EXPECT_TRUE(clump.HandleButtonDown(press));
  clump.Destroy();
}

}  // namespace
