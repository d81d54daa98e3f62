// A user opens Edit > Preferences..., Styles > Text Styles... or Styles > Table Styles... while
// the caret is in a title of DocBook's example, and picks Edit > Cut with the dialog in front:
// the menus then serve the style dialogs, so the document behind keeps its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

TEST(StyleTargetScenario, CutWithAStyleDialogInFrontLeavesTheDocumentAlone) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  const std::vector<std::vector<std::string>> openers = {
      {"Edit", "Preferences..."}, {"Styles", "Text Styles..."}, {"Styles", "Table Styles..."}};
  for (const std::vector<std::string>& opener : openers) {
    ASSERT_TRUE(session.ClickText("bar")) << opener[1];
    const std::vector<std::string> before = session.Shown();
    ASSERT_TRUE(session.Pick(opener)) << opener[1];
    ASSERT_TRUE(session.Pick({"Edit", "Cut"})) << opener[1];
    EXPECT_EQ(session.Shown(), before) << opener[1] << ": the chapter's title stays";
  }
}

}  // namespace
