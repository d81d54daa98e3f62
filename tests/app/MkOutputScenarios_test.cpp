// Generate > HTML, CSS Style Sheet and Plain Text of DocBook's example, as a user asks for them,
// compared with the files a reader expects: HTML with a tag for each element with text and no
// two elements' words run together, a style sheet whose every property a browser takes (sizes
// with their unit), and plain text with one line end throughout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkStyleDialog.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vfs.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkListView.h"

namespace {

class OutputScenarios : public ::testing::Test {
 protected:
  void SetUp() override {
    VAREK_SKIP_WITHOUT_TEST_MATERIAL();
    ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  }
  // File > Generate > the item, its chooser answered with the session's file: what it wrote.
  std::string Generate(const std::string& item, const std::string& name) {
    const std::string path = session.Path(name);
    session.Script().ExpectChooser(path);
    if (!session.Pick({"File", "Generate", item})) return "(not picked)";
    return vfs::Exists(path) ? vfs::ReadWhole(path) : std::string("(not written)");
  }
  // Styles > Local Style: each element takes the style, as the user links them in the dialog.
  void Link(const std::vector<std::pair<std::string, std::string>>& matches) {
    MkStyleDialog* dialog = session.OpenLocalStyle();
    ASSERT_TRUE(dialog);
    MkListView* elements = dialog->GetLeftView();
    MkListView* styles = dialog->GetRightView();
    ASSERT_TRUE(elements && styles);
    for (const auto& [element, style] : matches) {
      ASSERT_TRUE(session.ChooseRow(*elements, elements->GetEntries()->PositionOfName(element))) << element;
      ASSERT_TRUE(session.ChooseRow(*styles, styles->GetEntries()->PositionOfName(style))) << style;
      ASSERT_TRUE(session.Press(*dialog->GetDialog(), "smLink"));
    }
    ASSERT_TRUE(session.Press(*dialog->GetDialog(), "smDone"));
  }
  scenario::Session session;
};

// Each line end of the text as the reader's eye meets it: "CRLF", "LF" or "CR".
std::vector<std::string> LineEnds(const std::string& text) {
  std::vector<std::string> ends;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      ends.emplace_back("CRLF");
      ++at;
    } else if (text[at] == '\r') {
      ends.emplace_back("CR");
    } else if (text[at] == '\n') {
      ends.emplace_back("LF");
    }
  }
  return ends;
}

TEST_F(OutputScenarios, HTMLGivesEachElementWithTextItsTagAndRunsNoTwoTextsTogether) {
  // DocBook's lower-case names are none the default table knows: each element with text is a
  // paragraph, each begins its line, and the package inside the glossary's text stays in it.
  EXPECT_EQ(Generate("HTML", "test-4.5.htm"),
            "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >\r\n"
            "<HTML><HEAD><TITLE>foo</TITLE></HEAD><BODY>\r\n"
            "<P>foo</P>\r\n"
            "<P>bar</P>\r\n"
            "<P>\nfoo\n</P>\r\n"
            "<P>foo</P>\r\n"
            "<P>bar</P>\r\n"
            "<P>bar</P>\r\n"
            "<P>bar</P>\r\n"
            "<P>foo</P>\r\n"
            "<P>foo</P>\r\n"
            "<P>\nSome appropriate definition goes here.  This is a <P>foo</P>, which is a new element in "
            "Docbook 4.4.\n</P></BODY></HTML>\r");
}

TEST_F(OutputScenarios, HTMLWritesEachElementAsTheMapSays) {
  // The records "HTMLMap.txt" would hold: a tag for a title, one for an element of element
  // content, one inside text, one in a context, and an element written without its tags.
  MkExportMgr* exports = MkExportMgr::Instance();
  ASSERT_TRUE(exports);
  exports->AddMapEntry(601, 601, "title", 0, "H1", 0);
  exports->AddMapEntry(611, 611, "table>title", 0, "CAPTION", 0);
  exports->AddMapEntry(601, 601, "chapter", 0, "DIV", 0);
  exports->AddMapEntry(601, 601, "package", 0, "CODE", 0);
  exports->AddMapEntry(601, 601, "glossentry", 0, "...", 0);
  exports->AddMapEntry(601, 601, "glossterm", 0, "DT", 0);
  EXPECT_EQ(Generate("HTML", "mapped.htm"),
            "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >\r\n"
            "<HTML><HEAD><TITLE>foo</TITLE></HEAD><BODY>\r\n"
            "<H1>foo</H1>\r\n"
            "<DIV>\r\n"
            "<H1>bar</H1>\r\n"
            "<P>\nfoo\n</P>\r\n"
            "<P>foo</P>\r\n"
            "<P>bar</P>\r\n"
            "<CAPTION>bar</CAPTION>\r\n"
            "<P>bar</P></DIV>\r\n"
            "<DT>foo</DT>\r\n"
            "<P>foo</P>\r\n"
            "<P>\nSome appropriate definition goes here.  This is a <CODE>foo</CODE>, which is a new element in "
            "Docbook 4.4.\n</P></BODY></HTML>\r");
}

TEST_F(OutputScenarios, PlainTextEndsEveryLineAlike) {
  const std::string text = Generate("Plain Text", "test-4.5.txt");
  EXPECT_EQ(text,
            "foo\r\nbar\r\n\r\nfoo\r\n\r\nfoo\r\nbar\r\nbar\r\nbar\r\nfoo\r\nfoo\r\n\r\n"
            "Some appropriate definition goes here.  This is a \r\nfoo\r\n"
            ", which is a new element in Docbook 4.4.\r\n\r\n\r\n");
  for (const std::string& end : LineEnds(text)) EXPECT_EQ(end, "CRLF");
}

TEST_F(OutputScenarios, TheStyleSheetWritesEveryPropertyABrowserTakes) {
  Link({{"para", "bigletters"}, {"title", "highlights"}, {"entry", "plaintext"}});
  EXPECT_EQ(Generate("CSS Style Sheet", "test-4.5.css"),
            "para { font-family:chicago;\nfont-style:normal;\nfont-weight:normal;\nfont-size:12pt;\n } \r\n"
            "title { font-family:helvetica;\nfont-style:normal;\nfont-weight:normal;\nfont-size:12pt;\n } \r\n"
            "entry { font-family:helvetica;\nfont-style:normal;\nfont-weight:normal;\nfont-size:9pt;\n } \r\n");
}

}  // namespace
