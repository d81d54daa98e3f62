// Which of a document's managers each command reaches, and that the edit
// manager commits the typed text (1947) first where a save, an output or a
// close needs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MkMultiFileDoc.h"
#include "app/MkSSMenuServer.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

using Log = std::vector<std::string>;

// Gives the form all expectations are written in, so "edit" with 1947 becomes "edit:1947".
std::string Entry(const char* who, std::int32_t command) {
  return std::string(who) + ":" + std::to_string(command);
}

// Stand-ins for the document's managers: each writes what it is sent.
template <class Base>
class MultiFileDocRoutingRecording : public Base {
 public:
  // The base depends on the template parameter, so Init has to be called through this to be found.
  MultiFileDocRoutingRecording(const char* name, Log& log) : m_name(name), m_log(log) { this->Init(); }
  using Base::Machine;
  void Machine(std::int32_t command) override { m_log.push_back(Entry(m_name, command)); }
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    std::string entry = Entry(m_name, command);
    if (data && data->GetObject()) entry += "+data";
    m_log.push_back(entry);
  }

 private:
  const char* m_name;
  Log& m_log;
};

// A document whose managers are the stand-ins, and whose own operations
// write what they were asked instead of acting.
class RoutedDoc : public MkMultiFileDoc {
 public:
  RoutedDoc(MkVAREKApp* app, Log& log)
      : edd("edd", log),
        edit("edit", log),
        attributes("attributes", log),
        entities("entities", log),
        m_log(log) {
    Init();
    Setup(nullptr, app);
    app->AppendSubControl(this);
  }
  MkEddMgr* GetEddMgr() override { return &edd; }
  MkEditMgrVCtrl* GetEditManager() override { return &edit; }
  MkAttributeMgr* GetAttributeMgr() override { return &attributes; }
  MkEntityListMgr* GetEntityListMgr() override { return &entities; }
  void SaveAll(std::int32_t command) override { m_log.push_back(Entry("doc:SaveAll", command)); }
  void Generate(std::int32_t command) override { m_log.push_back(Entry("doc:Generate", command)); }
  void OutputDTD(std::int32_t command) override { m_log.push_back(Entry("doc:OutputDTD", command)); }
  void OpenPageLayout() override { m_log.push_back("doc:PageLayout"); }
  // Nothing is closed, so the same document can serve the cases that follow.
  bool CloseDocument() override {
    m_log.push_back("doc:Close");
    return false;
  }
  // The question is logged before it is answered, so a refusal still leaves its entry. The answer
  // is the test's choice through texMap.
  bool AcceptsTeX(std::int32_t command) override {
    m_log.push_back(Entry("tex:Accepts", command));
    return texMap;
  }
  bool texMap = false;
  MultiFileDocRoutingRecording<MkEddMgr> edd;
  MultiFileDocRoutingRecording<MkEditMgrVCtrl> edit;
  MultiFileDocRoutingRecording<MkAttributeMgr> attributes;
  MultiFileDocRoutingRecording<MkEntityListMgr> entities;

 private:
  Log& m_log;
};

class DocRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    app->log = &log;
    files = new MultiFileDocRoutingRecording<MkFileManager>("files", log);
    previousFiles = MkFileManager::Instance();
    // The file manager is a shared instance and not reached through a getter of the document, so
    // it is swapped here and the old one kept for TearDown.
    MkFileManager::SetInstance(files);
    doc = new RoutedDoc(app.app, log);
  }
  void TearDown() override {
    MkFileManager::SetInstance(previousFiles);
    delete files;
    app->log = nullptr;
    if (app->SubControlCount() > 0) app->RemoveDocument(doc);
    delete doc;
    // An empty text means the scripted interactions were used up as expected.
    EXPECT_EQ(script.Verify(), "");
  }
  // The log is emptied first and returned as a copy, so each result holds the entries of one
  // command only.
  Log Route(std::int32_t command) {
    log.clear();
    doc->Machine(command);
    return log;
  }
  // The script and its scope come before the application, so they are in force when it starts and
  // until it has ended. The log comes after it and dies first, which is why TearDown detaches it.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  Log log;
  RoutedDoc* doc = nullptr;
  MkFileManager* files = nullptr;
  MkFileManager* previousFiles = nullptr;
};

struct RouteCase {
  std::vector<std::int32_t> commands;
  std::vector<const char*> reached;  // "%d" stands for the command itself
};

// A pattern with a fixed number marks a command that arrives under another number, such as the
// file breaks command reaching the edit manager as 1368, or one sent in addition, such as the
// commit 1947. The order within a row is checked too.
const RouteCase kRoutes[] = {
    {{MkCmd::kSaveFile, MkCmd::kSaveAs}, {"edit:1947", "edit:%d"}},
    {{MkCmd::kDocIgnored1000, MkCmd::kDbStoreDoc}, {}},
    {{1211, 1297, 1299, 1350, 1352, 1353, 1354, 1362, 1369, 1370, 1451, 1509, 1839, 1840, 1841, 1851, 1853,
      3150, 3151},
     {"edd:%d"}},
    {{1351, 1470, 1843, 1844, 1845, 1846, 1847, 1848, 1849, 1850}, {"attributes:%d"}},
    {{1365, 1372, 1397, 1806, 1807, 1816, 1822, 1824, 1837, 1855, 1856, 3009, 3126}, {"edit:%d"}},
    {{MkCmd::kDisplayFileBreaks}, {"edit:1368"}},
    {{MkCmd::kCloseAll}, {"app:remove", "edit:1800", "edit:1947"}},
    {{1820, 1821, 1826, 1827, 1828, 1857, 1858, 5106, 5107, 5110, 5111, 5115}, {"entities:%d"}},
    {{MkCmd::kFrRefClear}, {"entities:5110"}},
    {{MkCmd::kSaveAll, MkCmd::kSaveAllChosen}, {"edit:1947", "doc:SaveAll:%d"}},
    {{MkCmd::kDTDOnly, MkCmd::kDTDandEntities, MkCmd::kDTDandContent}, {"edit:1947", "doc:OutputDTD:%d"}},
    {{MkCmd::kGenerateSGMLForAll, MkCmd::kGenerateHTML, MkCmd::kGenPlainText},
     {"edit:1947", "doc:Generate:%d"}},
    // Without a TeX map the edit manager is not touched.
    {{MkCmd::kGenTeX, MkCmd::kGenMathematica}, {"tex:Accepts:%d"}},
    {{MkCmd::kPageLayout}, {"doc:PageLayout"}},
    {{MkCmd::kCloseDoc}, {"doc:Close"}},
    {{MkCmd::kReadNewDocument}, {"files:3130"}},
    // Anything else is the application's.
    {{MkCmd::kAboutClose, MkCmd::kPageSetup, 1947, 9999}, {"app:%d"}},
};

// For command 1365 the pattern "edit:%d" becomes "edit:1365", while "edit:1947" has nothing to
// replace and stays as written.
Log Expected(const RouteCase& c, std::int32_t command) {
  Log expected;
  for (const char* pattern : c.reached) {
    std::string text = pattern;
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(command));
    expected.push_back(text);
  }
  return expected;
}

TEST_F(DocRouting, EachCommandReachesItsManagerWithTheCommitFirstWhereNeeded) {
  for (const RouteCase& c : kRoutes) {
    for (std::int32_t command : c.commands) {
      // The application hands page set-up to the print manager, which asks for it.
      if (command == MkCmd::kPageSetup) script.ExpectPageSetup(std::nullopt);
      EXPECT_EQ(Route(command), Expected(c, command)) << command;
      if (command == MkCmd::kCloseAll) app->AppendSubControl(doc);  // back among the documents
    }
  }
}

TEST_F(DocRouting, ThePageLayoutButtonsReachTheDialogAndOKRefreshesTheEditor) {
  EXPECT_EQ(Route(MkCmd::kPlOK), Log{}) << "no dialog yet: nothing";
  EXPECT_EQ(Route(MkCmd::kPlReset), Log{});
  // The qualified call passes by RoutedDoc's override, which would only write to the log, and
  // makes the real dialog that the buttons need.
  doc->MkMultiFileDoc::OpenPageLayout();
  ASSERT_TRUE(doc->GetPageLayoutDialog());
  EXPECT_EQ(Route(MkCmd::kPlOK), (Log{"edit:1393"}));
  EXPECT_EQ(Route(MkCmd::kPlReset), Log{});
}

TEST_F(DocRouting, TeXWithAMapCommitsFirstThenGenerates) {
  doc->texMap = true;
  // The map is asked about before the commit. In the route table, where texMap is false, the same
  // command stops after that question.
  EXPECT_EQ(Route(MkCmd::kGenTeX), (Log{"tex:Accepts:3123", "edit:1947", "doc:Generate:3123"}));
}

TEST_F(DocRouting, FileBreaksToggleBackAndForth) {
  EXPECT_EQ(doc->ShowsFileBreaks(), 1);
  doc->Machine(MkCmd::kDisplayFileBreaks);
  EXPECT_EQ(doc->ShowsFileBreaks(), 0);
  doc->Machine(MkCmd::kDisplayFileBreaks);
  EXPECT_EQ(doc->ShowsFileBreaks(), 1);
}

TEST_F(DocRouting, AMenuListNumberReachesTheEditManagerAsItsBaseWithTheElement) {
  struct Element : vinstance {};
  Element first, second;
  MkOwner<MkIList> list = MkMake<MkIList>();
  // Only "first" carries a key, 'f'. "second" has 0 there, so it can be chosen by its menu number
  // but not by a key.
  list->AddNameNumberFlagObject(std::make_unique<std::string>("first"), 0, 'f', &first);
  list->AddNameNumberFlagObject(std::make_unique<std::string>("second"), 0, 0, &second);
  MkSSMenuServer::Instance()->SetElementsLists(std::move(list), nullptr, true);
  // The edit manager receives the list's base, 15000, whichever entry was chosen, and the element
  // travels as the data's object. A number that matches no entry arrives as 777 without data.
  EXPECT_EQ(Route(MkCmd::kElementsList1 + 1), (Log{"edit:15000+data"}));
  EXPECT_EQ(Route(MkCmd::kMenuListsLast), (Log{"edit:777"})) << "a number in no list";
  log.clear();
  // The key takes the same way as the menu number. A key no entry carries returns false and sends
  // nothing.
  EXPECT_TRUE(doc->KeyCommand('f'));
  EXPECT_EQ(log, (Log{"edit:15000+data"}));
  log.clear();
  EXPECT_FALSE(doc->KeyCommand('z'));
  EXPECT_TRUE(log.empty());
}

}  // namespace
