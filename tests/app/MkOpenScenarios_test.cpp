// Opening files as a user meets it in the window: a file that does not parse is refused with its
// first error in words, line and character, and its parse log comes to the front, titled with
// the file and listed in the Windows menu; a DTD that is nowhere is asked for, a cancelled
// chooser is told as a cancel, and the file the user chose is what the catalog answers from
// then on, after a restart too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MkDialog.h"
#include "app/MkDocWindow.h"
#include "app/MkExportMgr.h"
#include "app/MkGUIPage.h"
#include "app/MkMultiFileDoc.h"
#include "kit/core/vfs.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

MkDialog* ParseLogWindow() {
  MkGUIPage* page = MkExportMgr::Instance() ? MkExportMgr::Instance()->GetParseLogPage() : nullptr;
  return page ? page->GetDialog() : nullptr;
}

TEST(OpenScenarios, AFailedOpenNamesItsFirstErrorAndBringsItsLogToTheFront) {
  scenario::SessionOptions options;
  options.showParseLog = true;
  scenario::Session session(options);
  const std::string broken = Write(session.Path("broken.xml"), "<?xml version=\"1.0\"?>\n<memo>\n<to>All</memo>\n");
  EXPECT_FALSE(session.Open(broken, [](vscriptedInteraction& script) { script.ExpectMessage("could not be opened"); }));
  ASSERT_EQ(session.Messages().size(), 1u);
  EXPECT_EQ(session.Messages()[0], "The file \"" + broken +
                                       "\" could not be opened: The end tag memo does not match the open element "
                                       "memo>to (line 3, character 10).");

  MkDialog* log = ParseLogWindow();
  ASSERT_TRUE(log);
  EXPECT_TRUE(log->IsOpen());
  EXPECT_EQ(log->GetTitle(), "broken.xml: Parse Log");
  EXPECT_EQ(vapplication::Current()->GetActiveWindow(), log) << "the log is in front once the message is answered";
  log->RedrawNow();
  EXPECT_TRUE(log->SavePng(vfs::ProgramDirectory() + "/varek_scenario_parse_log.png"));

  // Closed by its box, the Windows menu brings it back.
  const std::vector<std::string> windows = session.Titles("Windows");
  EXPECT_TRUE(Contains(windows, "broken.xml: Parse Log")) << ::testing::PrintToString(windows);
  vsimulate::CloseBox(*log);
  session.Settle();
  ASSERT_EQ(ParseLogWindow(), log);
  EXPECT_FALSE(log->IsOpen());
  ASSERT_TRUE(session.Pick({"Windows", "broken.xml: Parse Log"}));
  EXPECT_TRUE(log->IsOpen());

  // The next open clears the log, and with it its place in the menu.
  const std::string good = Write(session.Path("good.xml"), "<?xml version=\"1.0\"?>\n<memo><to>All</to></memo>\n");
  ASSERT_TRUE(session.Open(good));
  EXPECT_EQ(ParseLogWindow(), nullptr);
  EXPECT_FALSE(Contains(session.Titles("Windows"), "Parse Log"));
  EXPECT_EQ(session.Messages().size(), 1u);
}

TEST(OpenScenarios, TheMessageOfAFailedOpenNamesNoPartOfTheProgram) {
  // Faults of several kinds, each told in the words of the log with its place.
  struct Case {
    const char* content;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"<?xml version=\"1.0\"?>\n<memo><to>All</to></memo>\n<extra/>\n", "(line 3, character"},
      {"<?xml version=\"1.0\"?>\n<memo><to>All</to>", "(line 2, character"},
      {"<?xml version=\"1.0\"?>\n<memo a=\"1></memo>\n", "(line 2, character"},
  };
  for (const Case& c : cases) {
    scenario::Session session;
    const std::string path = Write(session.Path("fault.xml"), c.content);
    EXPECT_FALSE(session.Open(path, [](vscriptedInteraction& script) { script.ExpectMessage("could not be opened"); }))
        << c.content;
    ASSERT_EQ(session.Messages().size(), 1u) << c.content;
    const std::string message = session.Messages()[0];
    EXPECT_THAT(message, HasSubstr(c.reason)) << c.content;
    EXPECT_THAT(message, Not(HasSubstr("::"))) << message;
    EXPECT_THAT(message, Not(HasSubstr("Mk"))) << message;
    EXPECT_THAT(message, Not(HasSubstr("Fatal Parse Error"))) << message;
  }
}

// A memo whose DTD the catalog does not know and its system identifier does not find.
struct MemoWithLostDTD {
  explicit MemoWithLostDTD(const scenario::Session& session, const std::string& folder = {}) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    const std::string base = folder.empty() ? session.Path("") : folder + "/";
    dtd = Write(base + "memo.dtd", "<!ELEMENT memo (to)>\n<!ELEMENT to (#PCDATA)>\n");
    document = Write(base + "memo.xml",
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE memo PUBLIC \"-//VAREK Tests//DTD Memo//EN\" "
                     "\"elsewhere/memo.dtd\">\n<memo><to>All</to></memo>\n");
  }
  std::string dtd;
  std::string document;
};

TEST(OpenScenarios, CancellingTheChooserOfADTDIsToldAsACancel) {
  scenario::Session session;
  MemoWithLostDTD memo(session);
  EXPECT_FALSE(session.Open(memo.document, [](vscriptedInteraction& script) {
    script.ExpectChooser(std::nullopt);
    script.ExpectMessage("No file was chosen");
    script.ExpectChooser(std::nullopt);
    script.ExpectMessage("stopped by the user");
  }));
  const std::vector<std::string> messages = session.Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
  EXPECT_EQ(messages[0], "No file was chosen. Choose it once more, or cancel again to stop reading the document.");
  EXPECT_EQ(messages[1], "The parse was stopped by the user");
  EXPECT_FALSE(Contains(messages, "not found")) << "nothing failed to read";
  EXPECT_FALSE(Contains(messages, "could not be opened")) << "a cancel is no failure";
}

TEST(OpenScenarios, ChoosingTheDTDOnceMorePutsTheReadBackOnItsWay) {
  scenario::Session session;
  MemoWithLostDTD memo(session);
  EXPECT_TRUE(session.Open(memo.document, [&](vscriptedInteraction& script) {
    script.ExpectChooser(std::nullopt);
    script.ExpectMessage("No file was chosen");
    script.ExpectChooser(memo.dtd);
  }));
  EXPECT_EQ(session.ErrorRecords(), "");
}

TEST(OpenScenarios, TheDTDAUserChoseIsRememberedAcrossARestart) {
  TempFolder kept;
  const std::string catalog = kept.Path("catalog");
  scenario::SessionOptions options;
  options.catalogPath = catalog;
  std::string document;
  {
    scenario::Session session(options);
    MemoWithLostDTD memo(session, kept.Path("docs"));
    document = memo.document;
    ASSERT_TRUE(session.Open(memo.document, [&](vscriptedInteraction& script) { script.ExpectChooser(memo.dtd); }))
        << "asked once";
    EXPECT_EQ(session.ErrorRecords(), "");
    EXPECT_THAT(vfs::ReadWhole(catalog), HasSubstr("\"-//VAREK Tests//DTD Memo//EN\""));
    EXPECT_THAT(vfs::ReadWhole(catalog), HasSubstr(memo.dtd));

    // Closed and opened again: the catalog answers, nothing asks.
    ASSERT_TRUE(session.Pick({"File", "Close"}));
    ASSERT_TRUE(session.Open(memo.document));
    EXPECT_EQ(session.ErrorRecords(), "");
  }
  {
    scenario::Session restarted(options);
    ASSERT_TRUE(restarted.Open(document)) << "the catalog kept the answer";
    EXPECT_EQ(restarted.ErrorRecords(), "");
    EXPECT_TRUE(restarted.Messages().empty());
  }
}

TEST(OpenScenarios, AReadThatFailsRemembersNothing) {
  TempFolder kept;
  const std::string catalog = kept.Path("catalog");
  scenario::SessionOptions options;
  options.catalogPath = catalog;
  scenario::Session session(options);
  const std::string dtd = Write(session.Path("memo.dtd"), "<!ELEMENT memo (to)>\n<!ELEMENT to (#PCDATA)>\n");
  const std::string document = Write(session.Path("memo.xml"),
                                     "<?xml version=\"1.0\"?>\n<!DOCTYPE memo PUBLIC \"-//VAREK Tests//DTD Memo//EN\" "
                                     "\"elsewhere/memo.dtd\">\n<memo><to>All</memo>\n");
  EXPECT_FALSE(session.Open(document, [&](vscriptedInteraction& script) {
    script.ExpectChooser(dtd);
    script.ExpectMessage("could not be opened");
  }));
  EXPECT_THAT(vfs::Exists(catalog) ? vfs::ReadWhole(catalog) : std::string(), Not(HasSubstr("Memo")));
}

TEST(OpenScenarios, TheProgressWindowSaysWhatItReads) {
  scenario::Session session;
  const std::string path = Write(session.Path("memo.xml"), "<?xml version=\"1.0\"?>\n<memo><to>All</to></memo>\n");
  ASSERT_TRUE(session.Open(path));
  bool began = false;
  for (const vscriptedInteraction::ProgressCall& call : session.Script().Progress()) {
    if (call.op != vscriptedInteraction::ProgressCall::Op::Begin) continue;
    began = true;
    EXPECT_EQ(call.text, "Reading memo.xml");
    EXPECT_EQ(call.title.find('%'), std::string::npos) << call.title;
  }
  EXPECT_TRUE(began);
}

}  // namespace

// A second DocBook book, the example with an entity of its own declared in its internal subset
// and used in its text: its DTD has the loaded one's name, and the user is asked whether it takes
// the loaded DTD. Whatever the answers, it opens with its reference whole, and the first
// document stays as it was.
TEST(OpenScenarios, ADocumentWhoseDTDHasALoadedOnesNameOpensWhateverTheAnswers) {
  if (testmaterial::Folder().empty()) GTEST_SKIP() << "the DocBook material is not installed";
  struct Case {
    bool share;
    bool setAside;
  };
  for (const Case& t : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "share " << t.share << ", set aside " << t.setAside);
    scenario::Session session;
    const std::string example = testmaterial::PathOf(testmaterial::kDocBookExample);
    MkMultiFileDoc* first = session.Open(example);
    ASSERT_TRUE(first);
    std::string text = vfs::ReadWhole(example);
    const std::size_t subset = text.find("docbookx.dtd\">");
    ASSERT_NE(subset, std::string::npos);
    text.replace(subset, 14, "docbookx.dtd\" [\n<!ENTITY product \"Widget\">\n]>");
    const std::size_t para = text.find("<para>\nfoo\n</para>");
    ASSERT_NE(para, std::string::npos);
    text.replace(para, 18, "<para>\nfoo &product; here\n</para>");
    const std::string own = Write(session.Path("own.xml"), text);
    MkMultiFileDoc* second = session.Open(own, [&](vscriptedInteraction& script) {
      script.ExpectYesNo("A DTD of the same name is already loaded", t.share);
      if (t.share) script.ExpectYesNo("The document's own DTD will be set aside", t.setAside);
    });
    ASSERT_TRUE(second);
    EXPECT_EQ(session.Script().Verify(), "");
    ASSERT_TRUE(session.EditingWindow() && session.EditingWindow()->IsOpen());
    const std::string xml = session.GenerateXML("own-out.xml");
    EXPECT_THAT(xml, HasSubstr("foo &product; here")) << "the reference stays where it was";
    // Its own DTD kept, the document still declares what it uses.
    if (!t.setAside) {
      EXPECT_TRUE(session.Validate(session.Path("own-out.xml")).Accepted());
    }

    // Closed, the second leaves the first document its DTD: it still writes a valid book.
    ASSERT_TRUE(session.Pick({"File", "Close"}));
    session.LookAt(first);
    ASSERT_TRUE(session.EditingWindow() && session.EditingWindow()->IsOpen());
    EXPECT_THAT(session.GenerateXML("example-out.xml"), HasSubstr("<title>foo</title>"));
    EXPECT_TRUE(session.Validate(session.Path("example-out.xml")).Accepted());
  }
}
