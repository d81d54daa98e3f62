// The small views of the styles and the diagram: the style sample, the static clump label, the
// domain by data word and the domain view's samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "kit/gui/vpane.h"
#include "views/MkDomain.h"
#include "views/MkDomainView.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleText.h"
#include "views/MkVClumpStatic.h"

namespace {

TEST(MkStyleAdornTest, ShowsTheAdornmentTextOnlyWhenTheStyleHasOne) {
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
    EXPECT_EQ(sample.SetSampleBounds({3, 4, 29, 15}), (vsize{29, 15}));
    EXPECT_EQ(sample.GetPosition(), (vpoint{3, 4}));
    MkHandle later{std::string_view("See:")};
    style.SetAdornText(&later);
    sample.RefreshText();
    EXPECT_EQ(sample.GetText(), "See:");
    pane.RemoveItem(&sample);
  }
}

TEST(MkVClumpStaticTest, SizesByStateAndTakesTitles) {
  MkVClumpStatic label;
  label.Init();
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
  label.SetTitleText(nullptr, true);
  EXPECT_EQ(label.GetTitle(), "");
  MkHandle from("x");
  label.SetTextFrom(&from, false);
  EXPECT_EQ(label.GetTitle(), "x");
  label.SetTextFrom(nullptr, false);
  EXPECT_EQ(label.GetTitle(), "");
}

TEST(MkDomainTest, FindsMovesSelectsAndRemovesByDataWord) {
  MkDomain domain;
  domain.Init();
  EXPECT_TRUE(domain.GetFlags() & MkDomain::kDataDomain);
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
  domain.SetDataBounds(7, {10, 10, 20, 20});
  domain.SetDataBounds(9, {100, 0, 5, 5});
  EXPECT_EQ(first->bounds, (vdomainRect{10, 10, 20, 20}));
  EXPECT_EQ(second->bounds, (vdomainRect{}));
  EXPECT_EQ(domain.DataAt(15, 15), 7u);
  EXPECT_EQ(domain.DataAt(102, 2), 9u);
  EXPECT_EQ(domain.DataAt(500, 500), 0u);
  domain.SelectData(7);
  domain.SelectObject(nullptr);
  EXPECT_EQ(domain.GetSelection(), (std::vector<vdomain::Object*>{first}));
  domain.RemoveData(7);
  EXPECT_EQ(domain.FindByData(7), second);
  EXPECT_TRUE(domain.GetSelection().empty());
  domain.UpdateAll();
}

TEST(MkDomainViewTest, SamplesArePlacedInPairsBySpacing) {
  MkDomainView view;
  view.Init();
  ASSERT_NE(view.GetMkDomain(), nullptr);
  view.FillWithSamples(2, 60);
  std::vector<std::int64_t> ys;
  for (vdomain::Object* object : view.GetDomain()->GetObjects()) ys.push_back(object->bounds.y);
  EXPECT_EQ(ys, (std::vector<std::int64_t>{0, 25, 60, 85}));
  auto* item = view.GetDomain()->GetObjects()[2]->item;
  view.SetCurrent(item);
  EXPECT_EQ(view.GetCurrent(), item);
  view.RemoveObject(item);
  EXPECT_EQ(view.GetCurrent(), nullptr);
  EXPECT_EQ(view.GetDomain()->GetObjects().size(), 3u);
  view.FillWithSamples(0, 60);
  EXPECT_EQ(view.GetDomain()->GetObjects().size(), 3u);
}

}  // namespace
