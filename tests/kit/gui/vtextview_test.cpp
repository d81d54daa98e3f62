// Text views over the text store: typing, cutting and pasting multi-byte
// characters edits the store's bytes, a second view of the store follows,
// the caret never splits a character, and a view keeps its own undo unless its
// owner keeps it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "kit/core/vtextStyle.h"
#include "kit/gui/vclipboard.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextview.h"

namespace {

constexpr const char* kTwoViews = R"({"twoViews": {"size": [400, 300], "layout": {"column": [
  {"kind": "textview", "name": "first"}, {"kind": "textview", "name": "second"}]}}})";

vkeystroke K(const char* text) { return *vkeystroke::FromText(text); }

class TextViews : public testing::Test {
 protected:
  void SetUp() override {
    window.Init();
    ASSERT_TRUE(window.LoadNamed("twoViews"));
    first = vcast<vtextview>(window.FindItem("first"));
    second = vcast<vtextview>(window.FindItem("second"));
    ASSERT_TRUE(first && second);
    first->SetText(&store);
    second->SetText(&store);
    window.Open();
    vsimulate::Idle();
    ASSERT_TRUE(first->TakeFocus());
  }
  GuiResources resources{kTwoViews};
  vtext store;
  vdialog window;
  vtextview* first = nullptr;
  vtextview* second = nullptr;
};

TEST_F(TextViews, TypingMultiByteCharactersEditsTheStoresBytesAndTheOtherViewFollows) {
  second->SelectRange(0, 0);
  vsimulate::Type(window, "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");  // "déjà €"
  EXPECT_EQ(store.GetString(), "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
  EXPECT_EQ(first->GetCaret(), 10);
  EXPECT_EQ(*second->GetValue(), store.GetString());
  EXPECT_EQ(second->GetSelection()->GetEnd(), 10) << "the other view's caret moves with the insert before it";
  // The caret steps whole characters: one Left passes the three bytes of the euro sign.
  vsimulate::Key(window, K("Left"));
  EXPECT_EQ(first->GetCaret(), 7);
  vsimulate::Key(window, K("Left"));
  vsimulate::Key(window, K("Left"));
  EXPECT_EQ(first->GetCaret(), 4) << "before the a-grave, two bytes back";
  vsimulate::Key(window, K("Backspace"));
  EXPECT_EQ(store.GetString(), "d\xC3\xA9\xC3\xA0 \xE2\x82\xAC");
}

TEST_F(TextViews, CutAndPasteMoveTheSelectedCharactersThroughTheSystemClipboard) {
  store.Insert(0, "na\xC3\xAFve text");  // "naïve text"
  first->SelectRange(0, 6);
  vsimulate::Key(window, K("Ctrl+X"));
  EXPECT_EQ(store.GetString(), " text");
  EXPECT_EQ(vclipboard::GetText(), "na\xC3\xAFve");
  ASSERT_TRUE(second->TakeFocus());
  second->SelectRange(5, 5);
  vsimulate::Key(window, K("Ctrl+V"));
  EXPECT_EQ(store.GetString(), " textna\xC3\xAFve");
  EXPECT_EQ(*first->GetValue(), store.GetString()) << "the first view shows the paste made in the second";
}

TEST_F(TextViews, ASelectionEndInsideACharacterIsMovedToItsStart) {
  store.Insert(0, "a\xE2\x82\xAC" "b");
  first->SelectRange(2, 3);
  EXPECT_EQ(first->GetSelection()->GetStart(), 1);
  EXPECT_EQ(first->GetSelection()->GetEnd(), 1);
}

TEST_F(TextViews, BytesThatAreNotUtf8AreShownAndKeptAsTheyAre) {
  store.Insert(0, "x\x95y");  // a lone 0x95: Windows-1252's bullet
  first->SelectRange(3, 3);
  vsimulate::Key(window, K("Left"));
  EXPECT_EQ(first->GetCaret(), 2);
  vsimulate::Type(window, "\xC3\xA9");
  EXPECT_EQ(store.GetString(), "x\x95\xC3\xA9y");
}

TEST_F(TextViews, UndoTakesBackTheViewsOwnTypingAndForgetsItAfterAnEditElsewhere) {
  vsimulate::Type(window, "abc");
  vsimulate::Key(window, K("Ctrl+Z"));
  EXPECT_EQ(store.GetString(), "") << "typing undoes as one";
  vsimulate::Type(window, "xy");
  store.Insert(0, "!");
  vsimulate::Key(window, K("Ctrl+Z"));
  EXPECT_EQ(store.GetString(), "!xy") << "after a change made elsewhere the old positions would lie";
}

TEST_F(TextViews, ReturnTypesTheLineEndAndTheReadOnlyViewTypesNothing) {
  vsimulate::Type(window, "a");
  vsimulate::Key(window, K("Return"));
  vsimulate::Type(window, "b");
  EXPECT_EQ(store.GetString(), "a\rb");
  EXPECT_EQ(first->GetLineCount(), 2);
  first->SetEditable(false);
  vsimulate::Type(window, "c");
  EXPECT_EQ(store.GetString(), "a\rb");
}

TEST_F(TextViews, TheSelectAllCommandAndItsKey) {
  store.Insert(0, "hello");
  vcommandContext context;
  EXPECT_EQ(first->IssueSelector(vtextview::kSelectAll, context), 1);
  EXPECT_EQ(first->GetSelection()->GetEnd(), 5);
  EXPECT_EQ(first->IssueSelector(1903, context), 0) << "not a kit text command";
}

TEST_F(TextViews, AStyleRunOfTheStoreShowsInItsColour) {
  store.Insert(0, "plain RED plain");
  vtextStyle red;
  red.SetAttribute(vnameIntern("Color"), "#ffff00000000");
  red.SetAttribute(vnameIntern("Bold"), "On");
  auto* host = vcast<vpane>(second->GetContainer());
  ASSERT_NE(host, nullptr) << "a text view in a layout sits in a pane of its own";
  auto countRed = [&] {
    TempPath png(".png");
    EXPECT_TRUE(host->SavePng(png.String(), {0, 0, host->GetBounds().width, host->GetBounds().height}));
    QImage picture(QString::fromStdString(png.String()));
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        QColor c = picture.pixelColor(x, y);
        count += c.red() > 180 && c.green() < 80 && c.blue() < 80;
      }
    return count;
  };
  EXPECT_EQ(countRed(), 0);
  store.ApplyStyle(6, 9, red);
  EXPECT_GT(countRed(), 10);
}

constexpr const char* kTextInPane = R"({"textInPane": {"size": [300, 200],
  "layout": {"kind": "container", "name": "editScroll", "stretch": 1}}})";

// A click at the point a position gives puts the caret there: on the first line, on a wrapped
// line, past a multi-byte character and at the very end.
TEST(vtextviewPoints, AClickAtThePointOfAPositionPutsTheCaretThere) {
  GuiResources resources{kTextInPane};
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("textInPane"));
  auto* pane = vcast<vpane>(window.FindItem("editScroll"));
  ASSERT_TRUE(pane);
  window.Open();
  vsimulate::Idle();
  pane->SetBounds({0, 0, 280, 300});
  vtext store;
  store.Insert(0, "one two three caf\xC3\xA9 four five six seven eight nine ten");
  vtextview view;
  view.Init();
  view.SetFont(vfont::FindFromSpec("family:helvetica-size:12"));
  view.SetText(&store);
  view.SetBounds({10, 150, 120, 120});
  pane->AppendItem(&view);
  ASSERT_GT(view.GetLineCount(), 2) << "the text wraps in the view's width";
  const long end = store.GetLength();
  for (long position : {0L, 4L, 14L, 19L, 40L, end}) {
    vsimulate::Click(*pane, view.PointOf(position));
    EXPECT_EQ(view.GetCaret(), position) << position;
  }
  EXPECT_GT(view.PointOf(4).x, view.PointOf(0).x);
  EXPECT_LT(view.PointOf(40).y, view.PointOf(4).y) << "a later line stands lower: y counts up";
  pane->RemoveItem(&view);
}

// A view whose owner keeps the undo: it is told before each edit the user makes through it, with
// the text still as it was, and has no undo of its own.
class OwnerUndoView : public vtextview {
 public:
  void TextWillChange(bool fromKey) override { told.push_back({fromKey, GetText()->GetString()}); }
  std::vector<std::pair<bool, std::string>> told;
};

TEST(vtextviewOwnUndo, AViewWithoutItsOwnUndoTellsBeforeEachEditAndUndoesNothing) {
  GuiResources resources{kTextInPane};
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("textInPane"));
  auto* pane = vcast<vpane>(window.FindItem("editScroll"));
  ASSERT_TRUE(pane);
  window.Open();
  vsimulate::Idle();
  pane->SetBounds({0, 0, 280, 300});
  vtext store;
  OwnerUndoView view;
  view.Init();
  view.SetOwnUndo(false);
  view.SetText(&store);
  view.SetBounds({10, 150, 120, 120});
  pane->AppendItem(&view);
  ASSERT_TRUE(view.TakeFocus());
  vsimulate::Type(window, "ab");
  vsimulate::Key(window, K("Backspace"));
  view.SelectRange(0, 1);
  vsimulate::Key(window, K("Ctrl+X"));
  vsimulate::Key(window, K("Ctrl+V"));
  vsimulate::Key(window, K("Left"));  // no edit: nothing told
  EXPECT_EQ(store.GetString(), "a");
  using Told = std::vector<std::pair<bool, std::string>>;
  EXPECT_EQ(view.told, (Told{{true, ""}, {true, "a"}, {true, "ab"}, {false, "a"}, {false, ""}}));
  vcommandContext context;
  EXPECT_EQ(view.IssueSelector(vtextview::kUndo, context), 0) << "nothing of its own to undo";
  vsimulate::Key(window, K("Ctrl+Z"));
  EXPECT_EQ(store.GetString(), "a");
  // With its own undo the same view takes its edits back.
  view.SetOwnUndo(true);
  vsimulate::Type(window, "cd");
  vsimulate::Key(window, K("Ctrl+Z"));
  EXPECT_EQ(store.GetString(), "a");
  pane->RemoveItem(&view);
}

TEST(vtextviewLayout, FixedMetricsGiveExactLineCountsAndHeights) {
  vfont::SetFixedMetrics(true);
  vtext store;
  store.Insert(0, "one two three four five six");
  vtextview view;
  view.Init();
  view.SetFont(vfont::FindFromSpec("family:helvetica-size:10"));
  view.SetText(&store);
  // Ten-point characters are 6 wide: 60 units hold ten characters.
  view.SetLayoutWidth(60);
  // Broken after the last blank that fits: "one two ", "three ", "four five ", "six".
  EXPECT_EQ(view.GetLineCount(), 4);
  EXPECT_EQ(view.GetLineHeight(0), 13);
  EXPECT_EQ(view.GetTextHeight(), 4 * 13);
  EXPECT_EQ(view.GetTextHeightAt(600), 13);
  vfont::SetFixedMetrics(false);
}

}  // namespace

namespace {

class ReleasingView : public vtextview {
 public:
  using vtextview::ReleaseOwnText;
};

// A view made before its store is known keeps the store it made for showing none only while it
// shows that one; shown none again, it makes a fresh one.
TEST(TextViewOwnStore, IsReleasedOnlyOnceAnotherShowsAndMadeAgainWhenNoneIsGiven) {
  GuiResources resources{kTwoViews};
  ReleasingView view;
  view.Init();
  vtext* own = view.GetText();
  ASSERT_NE(own, nullptr);
  view.ReleaseOwnText();
  EXPECT_EQ(view.GetText(), own) << "shown, it stays";
  vtext store;
  store.Insert(0, "shown text");
  view.SetText(&store);
  view.ReleaseOwnText();
  EXPECT_EQ(view.GetText(), &store);
  EXPECT_EQ(*view.GetValue(), "shown text");
  view.SetText(nullptr);
  ASSERT_NE(view.GetText(), nullptr);
  EXPECT_NE(view.GetText(), &store);
  EXPECT_EQ(view.GetText()->GetLength(), 0);
  view.GetText()->Insert(0, "typed");
  EXPECT_EQ(*view.GetValue(), "typed");
  EXPECT_EQ(store.GetString(), "shown text");
}

}  // namespace
