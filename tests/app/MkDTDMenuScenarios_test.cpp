// The DTD and Styles menus' windows as a user reads them on DocBook's example: Element Info's
// lines show whole; Element Comment says when there is no comment and closes by its button;
// Attribute Info lists each attribute as the DTD declares it; Text Styles closes by its button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MkMultiFileDoc.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vfs.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkAdornClumpDetail.h"
#include "views/MkAdornClumpName.h"

namespace {

using ::testing::HasSubstr;

// The window in front, as the user sees it after a pick.
using scenario::FrontWindow;

// The value of the first text view among the window's items. A null window, a window without a
// text view and a view without a value all give "", so an empty result does not tell them apart.
std::string TextOf(vdialog* window) {
  for (vdialogItem* item : window ? window->GetItems() : std::vector<vdialogItem*>{})
    if (auto* view = vcast<vtextview>(item)) return view->GetValue().value_or("");
  return {};
}

// The title must match exactly and the first match wins. A null window or no match gives null, so
// callers assert the result before they click it.
vbutton* ButtonTitled(vdialog* window, const std::string& title) {
  for (vdialogItem* item : window ? window->GetItems() : std::vector<vdialogItem*>{})
    if (auto* button = vcast<vbutton>(item); button && button->GetTitle() == title) return button;
  return nullptr;
}

// A null window gives false, which fails the caller's check instead of crashing. The redraw comes
// first so that the picture shows the present contents, not those last painted.
bool SavePicture(vdialog* window, const std::string& name) {
  if (!window) return false;
  window->RedrawNow();
  return window->SavePng(vfs::ProgramDirectory() + "/" + name);
}

class DTDMenuScenarios : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test's body from running, so the bodies may rely on
  // an open document and on Show DTD having been picked.
  void SetUp() override {
    if (testmaterial::Folder().empty()) GTEST_SKIP() << "the DocBook material is not installed";
    ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
    ASSERT_TRUE(session.Pick({"DTD", "Show DTD"}));
  }
  scenario::Session session;
};

TEST_F(DTDMenuScenarios, ElementInfoShowsItsLinesWhole) {
  MkEddMgr* definitions = session.Document()->GetEddMgr();
  ASSERT_TRUE(definitions && definitions->GetWindow() && definitions->GetWindow()->GetDiagram());
  auto* pane = vcast<vpane>(definitions->GetWindow()->GetDiagram()->GetContainer());
  ASSERT_TRUE(pane);
  // A click on book's name tag makes it the current node.
  MkAdornClumpName* book = nullptr;
  // Hidden tags are passed over. The loop does not stop at a match, so with several shown tags
  // named "book" the last one is clicked.
  for (vdialogItem* item : pane->Items())
    if (auto* name = vcast<MkAdornClumpName>(item); name && name->IsShown() && name->GetText() == "book") book = name;
  ASSERT_TRUE(book);
  const vrect at = book->GetBounds();
  // The point is 10 in from the left edge and 7 up from the bottom: a tag at (20, 30) with height
  // 20 is clicked at (30, 43).
  vsimulate::Click(*pane, {at.x + 10, at.y + at.height - 7});
  // The click must have taken effect before the next pick, as Element Info is about the current
  // node.
  session.Settle();
  ASSERT_TRUE(session.Pick({"DTD", "Element Info"}));
  std::vector<std::string> lines;
  for (vdialogItem* item : pane->Items()) {
    auto* line = vcast<MkAdornClumpDetail>(item);
    if (!line || !line->IsShown()) continue;
    lines.push_back(line->GetText());
    const vrect bounds = line->GetBounds();
    // The inset counts on both sides: were it 3, a text 100 wide would need a line at least 106
    // wide.
    EXPECT_GE(bounds.width, line->TextWidth() + 2 * vtextitem::kInset) << line->GetText();
    // A width of 10000 stands for no limit, so a different height at the real width means that the
    // text was broken into more lines.
    EXPECT_EQ(line->TextHeightAt(bounds.width), line->TextHeightAt(10000)) << line->GetText() << " wraps";
    EXPECT_GE(bounds.height, line->TextHeightAt(bounds.width) + 2 * vtextitem::kInset) << line->GetText();
  }
  // This also keeps the loop from passing emptily: with no line shown, none of its checks would
  // have run.
  EXPECT_THAT(lines, ::testing::Contains("Element content")) << "book's content, on one line";
  EXPECT_TRUE(SavePicture(definitions->GetWindow() ? FrontWindow() : nullptr, "varek_scenario_element_info.png"));
}

TEST_F(DTDMenuScenarios, ElementCommentSaysThereIsNoneAndClosesByItsButton) {
  ASSERT_TRUE(session.Pick({"DTD", "Element Comment"}));
  vdialog* page = FrontWindow();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetTitle(), "test-4.5.xml: Element Comment");
  EXPECT_EQ(TextOf(page), "(no comment)");
  EXPECT_TRUE(SavePicture(page, "varek_scenario_element_comment.png"));
  vbutton* close = ButtonTitled(page, "Close");
  ASSERT_TRUE(close);
  vsimulate::Click(*close);
  session.Settle();
  // The page is still asked after it was closed, so closing must hide the window without
  // destroying it. The second pick has to open this same object again, not a new one.
  EXPECT_FALSE(page->IsOpen());
  ASSERT_TRUE(session.Pick({"DTD", "Element Comment"}));
  EXPECT_TRUE(page->IsOpen()) << "picked again, it shows again";
}

TEST_F(DTDMenuScenarios, AttributeInfoListsEachAttributeAsTheDTDDeclaresIt) {
  ASSERT_TRUE(session.Pick({"DTD", "Attribute Info"}));
  vdialog* page = FrontWindow();
  ASSERT_TRUE(page);
  const std::string text = TextOf(page);
  // No node was clicked in this test, so the page starts with the element that is current after
  // Show DTD, which is book.
  EXPECT_THAT(text, ::testing::StartsWith("book\n"));
  // The line breaks at both ends pin the whole line, so a longer attribute name ending in "id" or
  // further words after #IMPLIED would not match.
  EXPECT_THAT(text, HasSubstr("\n id : ID #IMPLIED\n"));
  EXPECT_THAT(text, HasSubstr("\n revisionflag : (changed | added | deleted | off) #IMPLIED\n"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr(": :"))) << "no empty field";
  EXPECT_TRUE(SavePicture(page, "varek_scenario_attribute_info.png"));
  ASSERT_TRUE(ButtonTitled(page, "Close"));
  vsimulate::Click(*ButtonTitled(page, "Close"));
  session.Settle();
  EXPECT_FALSE(page->IsOpen());
}

TEST_F(DTDMenuScenarios, TextStylesClosesByItsButton) {
  ASSERT_TRUE(session.Pick({"Styles", "Text Styles"}));
  vdialog* styles = FrontWindow();
  ASSERT_TRUE(styles);
  EXPECT_EQ(styles->GetTitle(), "Text Styles");
  EXPECT_TRUE(SavePicture(styles, "varek_scenario_text_styles.png"));
  vbutton* close = ButtonTitled(styles, "Close");
  ASSERT_TRUE(close);
  vsimulate::Click(*close);
  session.Settle();
  EXPECT_FALSE(styles->IsOpen());
  // Picked only once Text Styles has closed, so that the front window asked for next is the one
  // this pick opened.
  ASSERT_TRUE(session.Pick({"Styles", "Table Styles"}));
  vdialog* tables = FrontWindow();
  ASSERT_TRUE(tables);
  ASSERT_TRUE(ButtonTitled(tables, "Close"));
  vsimulate::Click(*ButtonTitled(tables, "Close"));
  session.Settle();
  EXPECT_FALSE(tables->IsOpen());
}

}  // namespace
