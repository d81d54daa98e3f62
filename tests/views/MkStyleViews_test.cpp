// The small views of the styles and the diagram: the style sample, the static clump label, the
// domain by data word and the domain view's samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/gui/vtextitem.h"
#include "views/MkClumpHost.h"
#include "kit/gui/vpane.h"
#include "views/MkDomain.h"
#include "views/MkDomainView.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleText.h"
#include "views/MkVClumpStatic.h"

namespace {

TEST(MkStyleAdornTest, ShowsTheAdornmentTextOnlyWhenTheStyleHasOne) {
  // One pass with an empty adornment and one with a text, since SetUp must leave the sample empty
  // in the first case and take over the style's text in the second.
  for (const char* adorn : {"", "Note:"}) {
    MkStyleText style(2000, MkMake<MkHandle>(std::string_view("quote")));
    style.SetValue(29);
    MkHandle text{std::string_view(adorn)};
    style.SetAdornText(&text);
    vpane pane;
    pane.Init();
    MkStyleAdorn sample;
    sample.Init();
    sample.SetUp(nullptr, &pane, nullptr, &style);
    EXPECT_EQ(sample.GetText(), adorn);
    EXPECT_EQ(sample.GetClumpTag(), 120);
    EXPECT_EQ(sample.GetDisplayState(), 4);
    EXPECT_EQ(sample.ComputeSize(), (vsize{0, 0})) << "its controller sizes it";
    // Bounds are x, y, width, height, and the answer is only the size: {3, 4, 29, 15} gives 29 by
    // 15, with 3, 4 becoming the position.
    EXPECT_EQ(sample.SetSampleBounds({3, 4, 29, 15}), (vsize{29, 15}));
    EXPECT_EQ(sample.GetPosition(), (vpoint{3, 4}));
    MkHandle later{std::string_view("See:")};
    style.SetAdornText(&later);
    // RefreshText reads the style again, so an adornment changed after SetUp shows without setting
    // the sample up a second time.
    sample.RefreshText();
    EXPECT_EQ(sample.GetText(), "See:");
    // The sample is a local that is destroyed before the pane, so it is taken out first and the
    // pane keeps no pointer to it.
    pane.RemoveItem(&sample);
  }
}

TEST(MkVClumpStaticTest, SizesByStateAndTakesTitles) {
  MkVClumpStatic label;
  label.Init();
  // States 4 and 10 give the label its 50 by 50 size, while 5 and 0 give it none. SetOrigin works
  // the size out from the state and both stores and returns it, so the state must be set first.
  const std::pair<std::int16_t, vsize> cases[] = {{4, {50, 50}}, {10, {50, 50}}, {5, {0, 0}}, {0, {0, 0}}};
  for (const auto& [state, size] : cases) {
    label.SetState(state);
    EXPECT_EQ(label.SetOrigin(7, 9), size) << state;
    EXPECT_EQ(label.GetSize(), size);
  }
  EXPECT_EQ(label.GetOrigin(), (vpoint{7, 9}));
  const std::string title = "Author";
  label.SetTitleText(&title, false);
  label.AppendText(":", false);
  EXPECT_EQ(label.GetTitle(), "Author:");
  EXPECT_EQ(label.TextLength(), 7);
  // A null title clears the text, and so does a null handle in SetTextFrom below; neither leaves
  // the old text standing.
  label.SetTitleText(nullptr, true);
  EXPECT_EQ(label.GetTitle(), "");
  MkHandle from("x");
  label.SetTextFrom(&from, false);
  EXPECT_EQ(label.GetTitle(), "x");
  label.SetTextFrom(nullptr, false);
  EXPECT_EQ(label.GetTitle(), "");
}

// A controller that answers a label's questions: printing status, limit, page area.
class StaticLabelHost : public MkVControl, public MkClumpHost {
 public:
  std::int32_t ViewStatus() const override { return status; }
  std::int32_t GetLayoutLimit() const override { return limit; }
  std::int32_t PageAreaHeight() const override { return pageArea; }
  // With a normal status the limit is not applied, so the starting limit of 0 does not shrink a
  // label.
  std::int32_t status = kStatusNormal;
  std::int32_t limit = 0;
  std::int32_t pageArea = 0;
};

TEST(MkVClumpStaticTest, LaysItselfOutInItsContainerLikeAClump) {
  vcontainer container;
  container.Init();
  container.SetBounds({0, 0, 600, 400});
  StaticLabelHost host;
  host.Init();
  host.SetState(5);
  MkVClumpStatic label;
  label.Init();
  // SetUp puts the label in the container, ties it to the host and takes over the host's state,
  // which is why the host was given 5 beforehand.
  label.SetUp(nullptr, &container, &host, nullptr, 3);
  EXPECT_EQ(label.GetContainer(), &container);
  EXPECT_EQ(label.GetController(), &host);
  EXPECT_EQ(label.GetClumpTag(), 3);
  EXPECT_EQ(label.GetState(), 5) << "the controller's state";
  host.SetState(4);
  // A later change of the host's state is brought over by this call, here from 5 to 4, a state in
  // which the label has a size.
  label.UpdateStateFromController();
  EXPECT_EQ(label.GetState(), 4);

  // While printing, a label at or beyond the limit takes no room.
  host.status = MkClumpHost::kStatusPrinting;
  host.limit = 20;
  EXPECT_EQ(label.SetOrigin(10, 20), (vsize{0, 0}));
  EXPECT_EQ(label.SetOrigin(10, 19), (vsize{50, 50}));
  host.status = MkClumpHost::kStatusNormal;
  // The same origin that gave no room while printing gives 50 by 50 again. It also leaves the
  // label at 10, 20 with its full size, which the row and placing checks below rely on.
  EXPECT_EQ(label.SetOrigin(10, 20), (vsize{50, 50}));

  // The row: y below the page area's top within the label's height.
  host.pageArea = 5;
  // The page area's top, 5, is added to y and the sum must fall in the label's 20 to 69. So 15
  // gives 20 and 64 gives 69, both inside, while 14 gives 19 and 65 gives 70, both outside. A hit
  // answers the label's top and a miss answers 0.
  const std::pair<std::int32_t, std::int32_t> rows[] = {{15, 20}, {64, 20}, {65, 0}, {14, 0}};
  for (const auto& [y, top] : rows) EXPECT_EQ(label.RowAt(y), top) << y;

  // Placing turns the label's y round within the given height: 400 - 20 - 50 = 330, with x and
  // size unchanged.
  label.PlaceAt(400);
  EXPECT_EQ(label.GetBounds(), (vrect{10, 330, 50, 50}));
  // The left and top edges move in by one and the size drops by one, so the right and bottom edges
  // stay where they were: 11 + 49 = 60.
  EXPECT_EQ(label.InvalInside(), (vrect{11, 331, 49, 49}));
  // The strip starts at 10 + 30 = 40 and runs to the container's edge, 600 - 40 = 560 wide. A
  // height of 0 gives an empty rectangle.
  EXPECT_EQ(label.InvalStrip(10, 5, 30, 12), (vrect{40, 5, 560, 12}));
  EXPECT_EQ(label.InvalStrip(10, 5, 30, 0), (vrect{}));
  const int before = container.Invalidations();
  // Here the start would be 590 + 30 = 620, past the edge at 600, so the container must not be
  // asked to redraw anything.
  label.InvalStrip(590, 5, 30, 12);
  EXPECT_EQ(container.Invalidations(), before) << "nothing right of the edge";
  // The strip reaches the container's edge, not a fixed width.
  container.SetBounds({0, 0, 900, 400});
  EXPECT_EQ(label.InvalStrip(10, 5, 30, 12), (vrect{40, 5, 860, 12}));
  // The width goes back to 600 because the visibility check below needs x = 700 to lie outside the
  // container.
  container.SetBounds({0, 0, 600, 400});

  EXPECT_TRUE(label.IsInContainerView());
  // MakeVisible answers 0 when the label is already in view and 1 when it was not.
  EXPECT_EQ(label.MakeVisible(), 0);
  label.SetOrigin(700, 20);
  label.PlaceAt(400);
  EXPECT_FALSE(label.IsInContainerView());
  EXPECT_EQ(label.MakeVisible(), 1);

  label.TakeFocus();
  EXPECT_EQ(container.GetCurrentItem(), &label) << "a label takes no focus of its own, yet is given it";
  label.SetBorder(true);
  label.ClearBorder();
  EXPECT_FALSE(label.HasBorder());
  label.SetTextFromString(MkMake<MkHandle>(std::string_view("Title")), false);
  EXPECT_EQ(label.GetTitle(), "Title");
  // The label is a local, so it leaves the container before Destroy tears that down.
  container.RemoveItem(&label);
  container.Destroy();
}

TEST(MkDomainTest, FindsMovesSelectsAndRemovesByDataWord) {
  MkDomain domain;
  domain.Init();
  EXPECT_TRUE(domain.GetFlags() & MkDomain::kDataDomain);
  // An object may carry the data word 0, but 0 also means "none" in DataOf and DataAt, so it
  // cannot be found by that word.
  vdomain::Object* zero = domain.AddData(0);
  vdomain::Object* first = domain.AddData(7);
  vdomain::Object* second = domain.AddTypedData(7, 3);
  vdomain::Object* other = domain.AddData(9);
  EXPECT_EQ(second->type, 3);
  EXPECT_TRUE(first->flags & MkDomain::kProgramObject);
  EXPECT_EQ(domain.FindByData(0), nullptr) << "0 finds nothing, even where an object carries it";
  EXPECT_NE(zero, nullptr);
  EXPECT_EQ(domain.FindByData(7), first) << "the first of two";
  EXPECT_EQ(domain.FindByData(8), nullptr);
  EXPECT_EQ(domain.DataOf(other), 9u);
  EXPECT_EQ(domain.DataOf(nullptr), 0u);
  // With two objects carrying 7, only the first is moved; second keeps its empty bounds.
  domain.SetDataBounds(7, {10, 10, 20, 20});
  domain.SetDataBounds(9, {100, 0, 5, 5});
  EXPECT_EQ(first->bounds, (vdomainRect{10, 10, 20, 20}));
  EXPECT_EQ(second->bounds, (vdomainRect{}));
  EXPECT_EQ(domain.DataAt(15, 15), 7u);
  EXPECT_EQ(domain.DataAt(102, 2), 9u);
  EXPECT_EQ(domain.DataAt(500, 500), 0u);
  domain.SelectData(7);
  // Selecting null changes nothing: the selection still holds first.
  domain.SelectObject(nullptr);
  EXPECT_EQ(domain.GetSelection(), (std::vector<vdomain::Object*>{first}));
  // Removing also drops the object from the selection, and the second object with 7 becomes the
  // one found. The pointer in first must not be used from here on.
  domain.RemoveData(7);
  EXPECT_EQ(domain.FindByData(7), second);
  EXPECT_TRUE(domain.GetSelection().empty());
  domain.UpdateAll();
}

TEST(MkDomainViewTest, SamplesArePlacedInPairsBySpacing) {
  MkDomainView view;
  view.Init();
  ASSERT_NE(view.GetMkDomain(), nullptr);
  // Two pairs, 60 apart, with the second sample of a pair 25 below the first: 0 and 25, then 60
  // and 85.
  view.FillWithSamples(2, 60);
  std::vector<std::int64_t> ys;
  for (vdomain::Object* object : view.GetDomain()->GetObjects()) ys.push_back(object->bounds.y);
  EXPECT_EQ(ys, (std::vector<std::int64_t>{0, 25, 60, 85}));
  auto* item = view.GetDomain()->GetObjects()[2]->item;
  view.SetCurrent(item);
  EXPECT_EQ(view.GetCurrent(), item);
  // Removing the current item's object must clear the current item too, or the view would go on
  // pointing at an item it no longer holds.
  view.RemoveObject(item);
  EXPECT_EQ(view.GetCurrent(), nullptr);
  EXPECT_EQ(view.GetDomain()->GetObjects().size(), 3u);
  // A count of 0 adds nothing and does not clear what is there, so the three remaining objects
  // stay.
  view.FillWithSamples(0, 60);
  EXPECT_EQ(view.GetDomain()->GetObjects().size(), 3u);
}

// An item that counts the presses it is given.
class DomainPressProbe : public vdialogItem {
 public:
  // Answering true marks the press as handled; the counter then shows whether an item got it once,
  // twice or not at all.
  bool HandleButtonDown(const vbuttonEvent&) override {
    ++presses;
    return true;
  }
  int presses = 0;
};

TEST(MkDomainViewTest, APressGoesToTheItemUnderItWhichBecomesCurrent) {
  MkDomainView view;
  view.Init();
  DomainPressProbe upper;
  DomainPressProbe lower;
  upper.Init();
  lower.Init();
  view.AddObject(&upper);
  view.PlaceObject(&upper, {0, 0, 200, 24});
  view.AddObject(&lower);
  view.PlaceObject(&lower, {0, 25, 500, 25});
  vbuttonEvent press;
  press.point = {5, 30};
  view.HandleButtonDown(press);
  EXPECT_EQ(view.GetCurrent(), &lower);
  EXPECT_EQ(lower.presses, 1);
  press.point = {5, 300};
  view.HandleButtonDown(press);
  EXPECT_EQ(view.GetCurrent(), &lower) << "no object there: the current item stays";
  EXPECT_EQ(lower.presses + upper.presses, 1);
  // The last column of upper, whose x runs from 0 to 199, so an edge point still belongs to the
  // object.
  press.point = {199, 0};
  view.HandleButtonDown(press);
  EXPECT_EQ(view.GetCurrent(), &upper);
  EXPECT_EQ(upper.presses, 1);
  view.RemoveObject(&upper);
  view.RemoveObject(&lower);
}

TEST(MkDomainViewTest, APressThePaneIsGivenTakesThePressRoadOnAnObjectAndGoesToTheItemElsewhere) {
  MkDomainView view;
  view.Init();
  DomainPressProbe object;
  DomainPressProbe plain;
  object.Init();
  plain.Init();
  view.AddObject(&object);
  view.PlaceObject(&object, {0, 25, 500, 25});
  // Appending makes plain an item of the pane without giving it a domain object, and that decides
  // which way PressItem sends a press.
  view.AppendItem(&plain);  // in the pane, not in the domain
  plain.SetBounds({0, 100, 50, 20});
  vbuttonEvent press;
  press.point = {5, 30};
  EXPECT_TRUE(view.PressItem(object, press));
  EXPECT_EQ(view.GetCurrent(), &object) << "what a live window's click now does";
  // Exactly one press: making the item current and handing it the event must not deliver the event
  // twice.
  EXPECT_EQ(object.presses, 1);
  press.point = {5, 110};
  EXPECT_TRUE(view.PressItem(plain, press));
  EXPECT_EQ(plain.presses, 1);
  EXPECT_EQ(view.GetCurrent(), &object) << "an item outside the domain never becomes current";
  view.RemoveItem(&plain);
  view.RemoveObject(&object);
}

}  // namespace
