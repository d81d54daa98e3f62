// A user gives an element of DocBook's example a local style of its own in Styles > Local Style,
// sees it written out by File > Generate > CSS Style Sheet, and takes it away again by linking
// the element to "(no style)": the next style sheet has no rule for it, and the dialog shows the
// element without a style.
#include <gtest/gtest.h>

#include <string>

#include "app/MkMultiFileDoc.h"
#include "app/MkStyleDialog.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vfs.h"
#include "kit/gui/vdialog.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkListView.h"
#include "views/MkStyleCodes.h"

namespace {

// The row of the entry of that name, as the eye finds it in the list; 0 when it is not shown.
int RowOf(MkListView* list, const std::string& name) {
  MkIList* entries = list ? list->GetEntries() : nullptr;
  return entries ? entries->PositionOfName(name) : 0;
}

std::string ShownSelected(MkListView* list) {
  MkIList* entries = list->GetEntries();
  const std::int32_t row = list->SelectedEntry();
  return entries && row > 0 && entries->NameAt(row) ? *entries->NameAt(row) : std::string();
}

// File > Generate > CSS Style Sheet into the session's folder: the sheet written.
std::string GenerateCSS(scenario::Session& session, const std::string& name) {
  const std::string path = session.Path(name);
  session.Script().ExpectChooser(path);
  if (!session.Pick({"File", "Generate", "CSS Style Sheet"})) return "(not picked)";
  return vfs::Exists(path) ? vfs::ReadWhole(path) : std::string("(not written)");
}

TEST(StyleMatchScenario, ALocalStyleLinkedToNoStyleIsTakenAway) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  MkStyleDialog* dialog = session.OpenLocalStyle();
  ASSERT_TRUE(dialog);
  vdialog& window = *dialog->GetDialog();
  MkListView* elements = dialog->GetLeftView();
  MkListView* styles = dialog->GetRightView();
  ASSERT_TRUE(elements && styles);
  EXPECT_EQ(RowOf(styles, MkStyleCode::kNoStyleName), 1) << "offered first";

  // para takes the big letters.
  ASSERT_TRUE(session.ChooseRow(*elements, RowOf(elements, "para")));
  EXPECT_EQ(ShownSelected(styles), "") << "para has no style of its own";
  ASSERT_TRUE(session.ChooseRow(*styles, RowOf(styles, "bigletters")));
  ASSERT_TRUE(session.Press(window, "smLink"));
  const std::string linked = GenerateCSS(session, "linked.css");
  EXPECT_EQ(linked.rfind("para { ", 0), 0u) << linked;

  // The dialog shows the match; linking para to "(no style)" takes it away.
  ASSERT_TRUE(session.ChooseRow(*elements, RowOf(elements, "title")));
  ASSERT_TRUE(session.ChooseRow(*elements, RowOf(elements, "para")));
  EXPECT_EQ(ShownSelected(styles), "bigletters");
  ASSERT_TRUE(session.ChooseRow(*styles, 1));
  ASSERT_TRUE(session.Press(window, "smLink"));
  EXPECT_EQ(GenerateCSS(session, "unlinked.css"), "") << "no element has a style of its own";
  ASSERT_TRUE(session.ChooseRow(*elements, RowOf(elements, "title")));
  ASSERT_TRUE(session.ChooseRow(*elements, RowOf(elements, "para")));
  EXPECT_EQ(ShownSelected(styles), MkStyleCode::kNoStyleName);
  EXPECT_TRUE(window.SavePng(vfs::ProgramDirectory() + "/varek_style_unmatched.png"));
  ASSERT_TRUE(session.Press(window, "smDone"));
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(session.Beeps(), 0);
  EXPECT_TRUE(session.Messages().empty());
}

}  // namespace
