// Cut with the caret in a text and nothing selected, as the user does it on DocBook's own example:
// the text's unit goes, and Undo puts back exactly what was there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

using scenario::Session;

// Where the caret goes: the nth text holding the characters, that many bytes in.
struct CaretCase {
  const char* name;
  const char* text;
  int offset;
  int nth;
};

const std::vector<CaretCase> kCarets = {
    {"the book's title", "foo", 1, 1},
    {"the chapter's title", "bar", 1, 1},
    {"the para", "foo", 1, 2},
    {"an entry", "bar", 1, 2},
};

bool OpenExample(Session& session) {
  return session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)) != nullptr;
}

TEST(CutUndoScenario, ACutFromATextIsUndoneToTheDocumentAsItWas) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  for (const CaretCase& caret : kCarets) {
    SCOPED_TRACE(caret.name);
    Session session;
    ASSERT_TRUE(OpenExample(session));
    const std::string before = session.GenerateXML("before.xml");
    ASSERT_TRUE(session.ClickText(caret.text, caret.offset, caret.nth));
    ASSERT_TRUE(session.Pick({"Edit", "Cut"}));
    const std::string cut = session.GenerateXML("cut.xml");
    EXPECT_NE(cut, before);
    ASSERT_TRUE(session.Pick({"Edit", "Undo"}));
    EXPECT_EQ(session.GenerateXML("undone.xml"), before);
    ASSERT_TRUE(session.Pick({"Edit", "Undo"}));
    EXPECT_EQ(session.GenerateXML("redone.xml"), cut);
  }
}

}  // namespace
