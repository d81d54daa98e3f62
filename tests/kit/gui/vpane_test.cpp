// Panes: items counted y up from the bottom and mapped to the screen, a
// click reaching the item under it with its own coordinates, and painting
// and hit tests that look only at the items concerned.
#include <gtest/gtest.h>

#include <QImage>

#include "GuiTestSupport.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vdrawContext.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"

namespace {

// An item that counts its drawings and records its presses.
class Probe : public vdialogItem {
 public:
  void Draw(vdrawContext& context) override {
    ++draws;
    context.SetColor({0, 0, 0xFFFF});
    context.FillRect({0, 0, GetBounds().width, GetBounds().height});
  }
  bool HandleButtonDown(const vbuttonEvent& event) override {
    presses.push_back(event);
    return true;
  }
  int draws = 0;
  std::vector<vbuttonEvent> presses;
};

constexpr const char* kPaneWindow = R"({"paneWindow": {"size": [300, 200],
  "layout": {"kind": "container", "name": "editScroll", "stretch": 1}}})";

class Panes : public testing::Test {
 protected:
  void SetUp() override {
    window.Init();
    ASSERT_TRUE(window.LoadNamed("paneWindow"));
    pane = vcast<vpane>(window.FindItem("editScroll"));
    ASSERT_NE(pane, nullptr);
    window.Open();
    vsimulate::Idle();
  }
  void TearDown() override {
    for (Probe* p : probes) delete p;
  }
  Probe* Add(vrect bounds) {
    auto* probe = new Probe();
    probe->Init();
    probe->SetBounds(bounds);
    pane->AppendItem(probe);
    probes.push_back(probe);
    return probe;
  }
  GuiResources resources{kPaneWindow};
  vdialog window;
  vpane* pane = nullptr;
  std::vector<Probe*> probes;
};

TEST_F(Panes, AClickReachesTheItemUnderItInItsOwnCoordinates) {
  pane->SetBounds({0, 0, 200, 100});
  Probe* bottom = Add({10, 0, 50, 20});   // the lowest 20 units of the content
  Probe* top = Add({10, 80, 50, 20});     // the highest 20
  // Content coordinates count up: y 5 lies in the bottom item, 95 in the top one.
  vsimulate::Click(*pane, {15, 5});
  vsimulate::Click(*pane, {20, 95}, 2);
  ASSERT_EQ(bottom->presses.size(), 1u);
  EXPECT_EQ(bottom->presses[0].point, (vpoint{15, 5}));
  EXPECT_EQ(bottom->presses[0].local, (vpoint{5, 14})) << "local y counts down from the item's top edge";
  ASSERT_EQ(top->presses.size(), 2u) << "a double click is two presses";
  EXPECT_EQ(top->presses[1].clicks, 2);
  EXPECT_EQ(top->presses[0].local, (vpoint{10, 4}));
  // On screen the top item is above the bottom one.
  EXPECT_LT(pane->ToView({10, 95}).y, pane->ToView({10, 5}).y);
}

TEST_F(Panes, TheTopmostItemTakesAPressWhereItemsOverlap) {
  pane->SetBounds({0, 0, 200, 100});
  Probe* under = Add({0, 0, 100, 100});
  Probe* over = Add({40, 40, 20, 20});
  vsimulate::Click(*pane, {50, 50});
  vsimulate::Click(*pane, {5, 5});
  EXPECT_EQ(over->presses.size(), 1u);
  EXPECT_EQ(under->presses.size(), 1u);
  EXPECT_EQ(pane->ItemAt({50, 50}), over);
  EXPECT_EQ(pane->ItemAt({150, 50}), nullptr);
}

TEST_F(Panes, PaintingLooksOnlyAtTheItemsItsRectangleMeets) {
  constexpr int kItems = 2000;
  pane->SetBounds({0, 0, 200, kItems * 20});
  for (int i = 0; i < kItems; ++i) Add({0, i * 20, 200, 20});
  EXPECT_EQ(pane->ItemsIn({0, 1000, 200, 60}).size(), 3u);
  TempPath png(".png");
  ASSERT_TRUE(pane->SavePng(png.String(), {0, 1000, 200, 60}));
  int drawn = 0;
  for (Probe* p : probes) drawn += p->draws;
  EXPECT_EQ(drawn, 3) << "only the items of the painted rectangle are drawn";
  // Moved items are filed again.
  probes[0]->SetBounds({0, 45000, 200, 20});
  EXPECT_EQ(pane->ItemAt({5, 45005}), probes[0]);
  EXPECT_EQ(pane->ItemAt({5, 5}), nullptr) << "its old place is empty";
  probes[0]->SetShown(false);
  EXPECT_EQ(pane->ItemAt({5, 45005}), nullptr) << "a hidden item takes no press";
}

TEST_F(Panes, AnItemLeavingThePaneIsForgotten) {
  pane->SetBounds({0, 0, 200, 100});
  Probe* probe = Add({0, 0, 50, 50});
  pane->SetCurrentItem(probe);
  pane->RemoveItem(probe);
  EXPECT_EQ(pane->GetCurrentItem(), nullptr);
  EXPECT_EQ(pane->ItemAt({5, 5}), nullptr);
  EXPECT_TRUE(pane->ItemsIn({0, 0, 200, 100}).empty());
}

TEST_F(Panes, TheContentIsPaintedIntoAnyContextAndSavedAsAPicture) {
  pane->SetBounds({0, 0, 100, 100});
  Add({0, 0, 100, 50});  // the lower half, blue
  TempPath png(".png");
  ASSERT_TRUE(pane->SavePng(png.String(), {0, 0, 100, 100}));
  QImage picture(QString::fromStdString(png.String()));
  ASSERT_EQ(picture.size(), QSize(100, 100));
  EXPECT_EQ(picture.pixelColor(50, 75), QColor(Qt::blue)) << "y up: the lower half of the picture";
  EXPECT_EQ(picture.pixelColor(50, 25), QColor(Qt::white));
}

TEST_F(Panes, AClickOnAnEditableTextItemGivesItTheFocusAndTypingEditsIt) {
  pane->SetBounds({0, 0, 200, 100});
  auto* text = new vtextitem();
  text->Init();
  text->SetText("ab");
  text->SetBounds({0, 70, 150, 24});
  pane->AppendItem(text);
  vsimulate::Click(*pane, {140, 80});
  EXPECT_TRUE(text->IsFocused());
  EXPECT_EQ(window.GetFocusItem(), text);
  vsimulate::Type(window, "c");
  EXPECT_EQ(text->GetText(), "abc");
  delete text;
}

// An item that takes the focus on a click and notes what its pane's current item was each time
// it lost the focus.
class FocusProbe : public vdialogItem {
 public:
  void Init() override {
    vdialogItem::Init();
    SetCanFocus(true);
  }
  void Unfocus() override {
    vcontainer* container = GetContainer();
    currentAtUnfocus.push_back(container ? container->GetCurrentItem() : nullptr);
  }
  std::vector<vdialogItem*> currentAtUnfocus;
};

// An item that loses the focus to another item of its pane finds that item current already, so it
// can tell losing the focus to its neighbour from losing it with the whole pane.
TEST_F(Panes, AnItemThatLosesTheFocusToAnotherFindsTheOtherCurrent) {
  pane->SetBounds({0, 0, 200, 100});
  FocusProbe first;
  first.Init();
  first.SetBounds({0, 60, 150, 20});
  FocusProbe second;
  second.Init();
  second.SetBounds({0, 20, 150, 20});
  pane->AppendItem(&first);
  pane->AppendItem(&second);
  vsimulate::Click(*pane, {10, 70});
  ASSERT_TRUE(first.IsFocused());
  vsimulate::Click(*pane, {10, 30});
  EXPECT_TRUE(second.IsFocused());
  EXPECT_FALSE(first.IsFocused());
  EXPECT_EQ(first.currentAtUnfocus, (std::vector<vdialogItem*>{&second}));
  // Made current from the program's side, the same holds.
  pane->FocusItem(&first);
  EXPECT_EQ(second.currentAtUnfocus, (std::vector<vdialogItem*>{&first}));
  pane->RemoveItem(&first);
  pane->RemoveItem(&second);
}

// A pane that routes the presses on its items itself: it keeps them, or hands them on.
class PressRoutingPane : public vpane {
  VK_DECLARE_CLASS(PressRoutingPane)
 public:
  bool PressItem(vdialogItem& item, const vbuttonEvent& event) override {
    routed.push_back(&item);
    points.push_back(event.point);
    return keep || vpane::PressItem(item, event);
  }
  bool keep = true;
  std::vector<vdialogItem*> routed;
  std::vector<vpoint> points;
};

}  // namespace

VK_DEFINE_CLASS(PressRoutingPane, vpane)

namespace {

TEST(PaneHook, AClickOnAnItemIsGivenToThePaneFirstWhichMayKeepItOrHandItOn) {
  GuiResources resources{R"({"routingWindow": {"size": [300, 200],
    "layout": {"class": "PressRoutingPane", "name": "routing", "stretch": 1}}})"};
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("routingWindow"));
  auto* pane = vcast<PressRoutingPane>(window.FindItem("routing"));
  ASSERT_NE(pane, nullptr);
  window.Open();
  vsimulate::Idle();
  pane->SetBounds({0, 0, 200, 100});
  Probe probe;
  probe.Init();
  probe.SetBounds({10, 0, 50, 20});
  pane->AppendItem(&probe);
  vsimulate::Click(*pane, {15, 5});
  ASSERT_EQ(pane->routed, (std::vector<vdialogItem*>{&probe}));
  EXPECT_EQ(pane->points[0], (vpoint{15, 5})) << "in content coordinates";
  EXPECT_TRUE(probe.presses.empty()) << "the pane kept it";
  pane->keep = false;
  vsimulate::Click(*pane, {20, 10});
  ASSERT_EQ(probe.presses.size(), 1u);
  EXPECT_EQ(probe.presses[0].local, (vpoint{10, 9})) << "handed on in the item's own coordinates";
  vsimulate::Click(*pane, {150, 50});
  EXPECT_EQ(pane->routed.size(), 2u) << "a press on no item is not routed";
  pane->RemoveItem(&probe);
}

}  // namespace
