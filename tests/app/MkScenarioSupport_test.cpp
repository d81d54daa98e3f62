// The scenario support on DocBook's own example, as a user meets it: opened by File > Open, its
// tags shown by View > Show Tags, a click on a start tag moves the position there (the context
// bar says so), a click in a text puts the caret where it falls, typing goes there, and
// Generate > XML writes what was typed, which xmllint accepts as valid DocBook.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/vtext.h"
#include "kit/gui/vtextview.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

TEST(ScenarioSupport, AClickOnAStartTagMovesThePositionThere) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  EXPECT_EQ(session.ErrorRecords(), "");
  EXPECT_EQ(session.ContextPath(), "book");
  EXPECT_FALSE(session.StartTag("chapter")) << "tags show only once the user asks for them";
  ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
  ASSERT_TRUE(session.StartTag("chapter"));
  ASSERT_TRUE(session.EndTag("para"));
  ASSERT_TRUE(session.StartTag("title", 2)) << "the chapter's title";
  EXPECT_FALSE(session.StartTag("title", 9));
  ASSERT_TRUE(session.ClickStartTag("chapter"));
  EXPECT_EQ(session.ContextPath(), "book > chapter");
  ASSERT_TRUE(session.ClickStartTag("entry", 2));
  EXPECT_EQ(session.ContextPath(), "book > chapter > informaltable > tgroup > tbody > row > entry");
  EXPECT_FALSE(session.Picture("varek_scenario_tags.png").empty());
  EXPECT_EQ(session.Beeps(), 0);
}

TEST(ScenarioSupport, TextTypedWhereTheClickPutsTheCaretIsGeneratedAsValidXML) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  // The para's text is the second that holds "foo"; the caret goes before its "oo".
  vtextview* para = session.TextHolding("foo", 2);
  ASSERT_TRUE(para);
  ASSERT_TRUE(session.ClickText("foo", 1, 2));
  EXPECT_EQ(session.ContextPath(), "book > chapter > para");
  session.Type("ab");
  EXPECT_NE(para->GetText()->GetString().find("faboo"), std::string::npos) << para->GetText()->GetString();
  const std::string xml = session.GenerateXML("typed.xml");
  EXPECT_NE(xml.find("faboo"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<!DOCTYPE book PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\""), std::string::npos) << xml;
  const scenario::XmllintVerdict verdict = session.Validate(session.Path("typed.xml"));
  EXPECT_TRUE(verdict.Accepted()) << verdict.messages << "\n" << xml;
  EXPECT_TRUE(session.Messages().empty());
  EXPECT_EQ(session.Beeps(), 0);
}

}  // namespace
