// The layout of the unit views: the three body layouts a table style gives, the header beside
// or below the start marker, the trailer, the column counts, and the printing limit. A stand-in
// table style answers the cell layout (the table styles come with the style manager).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/vsentinel.h"
#include "tests/views/UnitViewTestSupport.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkAdornMarker.h"
#include "views/MkClumpTags.h"
#include "views/MkMarker.h"
#include "views/MkUserTalker.h"

namespace {

// A unit view whose style is a table style: it answers `cells` for the definitions it places.
class TableStyledView : public MkDSUVCtrl {
 public:
  MkEddData* placed = nullptr;
  std::pair<std::int16_t, std::int16_t> cells{1, kModeColumn};

 protected:
  std::pair<std::int16_t, std::int16_t> OwnCellLayout(MkEddData* definition) override {
    if (definition && definition == placed) return cells;
    return {1, kMkUnset};
  }
};

class UnitLayout : public UnitViewTest {
 protected:
  // The tree with a table-styled root that gives `cells` to the units of `placedName`.
  MkDSUVCtrl* TableViews(std::string_view spelled, const char* placedName, std::pair<std::int16_t, std::int16_t> cells) {
    tree = std::make_unique<UnitTree>(UnitBuilder::Build(root, spelled));
    if (!tree->root) return nullptr;
    auto view = MkMake<TableStyledView>();
    view->placed = Definition(tree->root, placedName);
    view->cells = cells;
    TableStyledView* made = view.release();  // the unit's client from here: it ends it
    made->SetUpView({0, 0, tree->root, &container, nullptr, editor.get()});
    rootView = made;
    return made;
  }
  // The tags shown and the edit manager's chooser around `unit`, as when it is current.
  MkChooserVCtrl* ChooserOn(MkDSUVCtrl* view, MkDSUVCtrl* unit) {
    ShowTags(view);
    MkChooserVCtrl* chooser = editor->GetChooser();
    chooser->SetDefinition(unit->GetDefinition());
    unit->AttachControl(chooser);
    return chooser;
  }
  // The definition of the first unit of that name below the unit.
  static MkEddData* Definition(MkDataDSU* unit, const char* name) {
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
      auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
      if (!child) continue;
      MkEddData* definition = child->GetDefinition();
      if (definition && definition->GetName() && definition->GetName()->EqualsText(name)) return definition;
      if (MkEddData* found = Definition(child, name)) return found;
    }
    return nullptr;
  }
  // The start marker positions of the sub-controls of a view, "x,y" each.
  static std::string Places(MkDSUVCtrl* view) {
    std::string out;
    for (std::int32_t i = 1; i <= view->SubControlCount(); ++i) {
      auto* sub = vcast<MkDSUVCtrl>(view->SubControlAt(i));
      MkAdornMarker* marker = sub ? sub->GetStartMarker() : nullptr;
      if (!marker) continue;
      out += (out.empty() ? "" : " ") + std::to_string(marker->GetPosition().x) + "," +
             std::to_string(marker->GetPosition().y);
    }
    return out;
  }
  static MkDSUVCtrl* Sub(MkDSUVCtrl* view, std::initializer_list<std::int32_t> path) {
    for (std::int32_t i : path) view = view ? vcast<MkDSUVCtrl>(view->SubControlAt(i)) : nullptr;
    return view;
  }
};

// Cells are empty one-line elements: a 120 wide start marker, the end marker beside it.
TEST_F(UnitLayout, TheThreeModesPlaceEveryCellOnce) {
  struct Case {
    const char* what;
    const char* table;
    std::pair<std::int16_t, std::int16_t> cells;
    const char* places;
    std::int32_t height;  // of the table, its tags included
  };
  const Case cases[] = {
      {"column", "tbl(c1 c2 c3 ft c5 c5)", {1, 201}, "8,40 8,56 8,72 8,88 8,104 8,120", 16 + 96 + 16},
      {"row, whatever the count", "tbl(c1 c2 c3 ft c5 c5)", {3, 202},
       "8,40 248,40 488,40 728,40 968,40 1208,40", 16 + 16 + 16},
      {"foot last, the children after it first", "tbl(c1 c2 c3 ft c5 c5)", {1, 203},
       "8,40 8,56 8,72 8,120 8,88 8,104", 16 + 96 + 16},
      {"foot last with the foot last: a plain column", "tbl(c1 c2 c3 ft)", {1, 203},
       "8,40 8,56 8,72 8,88", 16 + 64 + 16},
      {"foot last without a foot: a column", "tbl(c1 c2 c3 c5)", {1, 203}, "8,40 8,56 8,72 8,88", 16 + 64 + 16},
      {"an unknown mode lays out as a column", "tbl(c1 c2 ft)", {1, 205}, "8,40 8,56 8,72", 16 + 48 + 16},
  };
  for (const Case& c : cases) {
    MkDSUVCtrl* view = TableViews(std::string("doc(") + c.table + ")", "tbl", c.cells);
    ASSERT_TRUE(view) << c.what;
    ShowTags(view);
    view->Layout(8, 8);
    MkDSUVCtrl* table = Sub(view, {1});
    EXPECT_EQ(Places(table), c.places) << c.what;
    EXPECT_EQ(table->GetSize().height, c.height) << c.what;
    EXPECT_EQ(Sub(table, {1})->GetEndMarker()->GetPosition().x, 8 + 120) << c.what << ": trailer beside";
    ShowTags(view);  // back to hidden for the next case
    rootView->DeleteSelf();
    rootView = nullptr;
  }
}

TEST_F(UnitLayout, ColumnCountsBelowOneCountAsOne) {
  const std::pair<std::int16_t, std::int32_t> cases[] = {{1, 544}, {2, 272}, {0, 544}, {-1, 544}, {4, 136}};
  for (const auto& [count, width] : cases) {
    MkDSUVCtrl* view = TableViews("doc(tbl(c1 c2))", "tbl", {count, 201});
    ASSERT_TRUE(view);
    MkDSUVCtrl* table = Sub(view, {1});
    EXPECT_EQ(table->UnitColumnWidth(), width) << count;
    ShowTags(view);
    const vsize laid = view->Layout(8, 8);
    EXPECT_GT(laid.height, 0) << count;
    EXPECT_GE(table->GetStartMarker()->GetSize().width, 1) << count;
    ShowTags(view);
    rootView->DeleteSelf();
    rootView = nullptr;
  }
}

TEST_F(UnitLayout, TheChoosersHeaderGoesBesideTheStartMarkerOnlyWithRoomLeft) {
  // The table's column: 272 leaves 152 beside its 120 wide marker, 136 leaves 16.
  const std::pair<std::int16_t, const char*> cases[] = {{2, "128,24"}, {4, "8,40"}};
  for (const auto& [count, place] : cases) {
    MkDSUVCtrl* view = TableViews("doc(tbl(c1))", "tbl", {count, 201});
    ASSERT_TRUE(view);
    MkDSUVCtrl* table = Sub(view, {1});
    MkChooserVCtrl* chooser = ChooserOn(view, table);
    view->Layout(8, 8);
    const vpoint at = chooser->GetOpeningMarker()->GetPosition();
    EXPECT_EQ(std::to_string(at.x) + "," + std::to_string(at.y), place) << count;
    const vpoint talker = chooser->GetTalker()->GetPosition();
    EXPECT_EQ(talker.x, at.x + chooser->GetOpeningMarker()->GetSize().width) << count;
    EXPECT_EQ(chooser->GetClosingMarker()->GetPosition().y, table->GetEndMarker()->GetPosition().y) << count;
    EXPECT_LT(chooser->GetClosingMarker()->GetPosition().x, table->GetEndMarker()->GetPosition().x) << count;
    chooser->SetDefinition(nullptr);
    ShowTags(view);
    rootView->DeleteSelf();
    rootView = nullptr;
  }
}

// The column width is kept while a unit is laid out, for its texts and markers to ask; the next
// layout reads it afresh, so a style that now gives more columns moves the header below.
TEST_F(UnitLayout, TheNextLayoutReadsTheColumnWidthAfresh) {
  MkDSUVCtrl* view = TableViews("doc(tbl(c1))", "tbl", {2, 201});
  ASSERT_TRUE(view);
  MkDSUVCtrl* table = Sub(view, {1});
  MkChooserVCtrl* chooser = ChooserOn(view, table);
  const auto at = [&] {
    const vpoint p = chooser->GetOpeningMarker()->GetPosition();
    return std::to_string(p.x) + "," + std::to_string(p.y);
  };
  view->Layout(8, 8);
  EXPECT_EQ(at(), "128,24") << "272 wide: beside";
  EXPECT_EQ(table->UnitColumnWidth(), 272);
  static_cast<TableStyledView*>(view)->cells = {4, 201};
  EXPECT_EQ(table->UnitColumnWidth(), 136) << "outside a layout the width is worked out";
  view->InvalidateLayoutDeep();
  view->Layout(8, 8);
  EXPECT_EQ(at(), "8,40") << "136 wide: below";
  chooser->SetDefinition(nullptr);
  ShowTags(view);
}

TEST_F(UnitLayout, AnEmptyElementPutsItsIndicatorBesideOrBelowItsHeader) {
  // br's column: 544 leaves room beside its 120 wide marker, 181 does not.
  const std::pair<std::int16_t, bool> cases[] = {{1, true}, {3, false}};
  for (const auto& [count, beside] : cases) {
    MkDSUVCtrl* view = TableViews("doc(sec(title p(br(*))))", "br", {count, 201});
    ASSERT_TRUE(view);
    ShowTags(view);
    view->Layout(8, 8);
    MkDSUVCtrl* brView = Sub(view, {1, 2, 1});
    auto* item = vcast<MkDataItemVC>(Sub(brView, {1}));
    ASSERT_TRUE(item && item->GetIndicator());
    const vpoint marker = brView->GetStartMarker()->GetPosition();
    const vpoint indicator = item->GetIndicator()->GetPosition();
    if (beside) {
      EXPECT_EQ(indicator.x, marker.x + 120) << count;
      EXPECT_EQ(indicator.y, marker.y) << count;
      EXPECT_EQ(brView->GetSize(), (vsize{136, 16})) << count;
    } else {
      EXPECT_EQ(indicator.x, marker.x) << count;
      EXPECT_EQ(indicator.y, marker.y + 16) << count;
    }
    ShowTags(view);
    rootView->DeleteSelf();
    rootView = nullptr;
  }
}

TEST_F(UnitLayout, WhilePrintingNothingBelowTheLimitTakesRoom) {
  MkDSUVCtrl* view = TableViews("doc(tbl(c1 c2 c3 ft c5))", "tbl", {1, 201});
  ASSERT_TRUE(view);
  ShowTags(view);
  editor->SetStatus(MkEditMgrVCtrl::kStatusPrinting);
  editor->SetLayoutLimit(60);
  view->Layout(8, 8);
  MkDSUVCtrl* table = Sub(view, {1});
  for (std::int32_t i = 1; i <= table->SubControlCount(); ++i) {
    MkAdornMarker* marker = Sub(table, {i})->GetStartMarker();
    const bool below = marker->GetPosition().y >= 60;
    EXPECT_EQ(marker->GetSize().height == 0, below) << i << " at " << marker->GetPosition().y;
  }
  editor->SetStatus(MkEditMgrVCtrl::kStatusNormal);
  ShowTags(view);
}

}  // namespace
