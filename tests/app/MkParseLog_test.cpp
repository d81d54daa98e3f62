// The parse log, the export manager's: the error list of the last parse and the page that shows
// its reports, cleared when a read is set up, filled when a parse reports, raised by 1462, 1505
// and 1509; the application's shell queries reach it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkGUIPage.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vscriptedInteraction.h"
#include "parser/MkSGMLErr.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"

namespace {

class ParseLog : public ::testing::Test {
 protected:
  MkExportMgr* Exports() { return MkExportMgr::Instance(); }
  // An error list of bare messages, as a parse's error manager hands it over.
  static MkOwner<MkIList, MkEnd::WithObjects> Errors(std::initializer_list<std::int32_t> numbers) {
    auto list = MkMake<MkIList, MkEnd::WithObjects>();
    for (std::int32_t number : numbers) {
      auto error = MkMake<MkSGMLErr>(number, std::vector<std::string>{"arg"});
      const std::int32_t severity = error->GetSeverity();
      list->AppendNumberObject(severity, error.release());
    }
    return list;
  }
  static std::string Reports(MkIList* list) {
    std::string joined;
    for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(list->ObjectAt(i));
      if (MkHandle* report = error ? error->GetReport() : nullptr; report && report->GetText())
        joined += *report->GetText();
    }
    return joined;
  }
  static std::string Text(MkHandle* handle) {
    std::unique_ptr<MkHandle> owned(handle);
    return owned && owned->GetText() ? *owned->GetText() : "(none)";
  }
  bool PageShown() {
    MkGUIPage* page = Exports()->GetParseLogPage();
    return page && page->GetDialog() && page->GetDialog()->IsOpen();
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(ParseLog, AReportFillsThePageAndTheNextReadClearsIt) {
  EXPECT_EQ(Text(Exports()->ParseLogText()), "") << "no list: an empty text";
  Exports()->RaiseParseLog();
  EXPECT_EQ(Exports()->GetParseLogPage(), nullptr) << "raising makes no page";

  // What the error manager hands the shell when the parse ends.
  MkShellQueries::Installed().TakeParseLog(Errors({1, 2}));
  MkGUIPage* page = Exports()->GetParseLogPage();
  ASSERT_TRUE(page);
  ASSERT_TRUE(Exports()->GetParseErrors());
  const std::string reports = Reports(Exports()->GetParseErrors());
  EXPECT_FALSE(reports.empty());
  EXPECT_EQ(page->GetKind(), MkGUIPage::kParseLog);
  EXPECT_EQ(page->GetDialog()->GetTitle(), ": Parse Log");
  EXPECT_EQ(page->GetPageText(), reports) << "the reports joined without separator";
  EXPECT_EQ(Text(Exports()->ParseLogText()), reports);
  EXPECT_TRUE(PageShown());

  for (std::int32_t raise : {MkEditCmd::kExportParseLog, MkEditCmd::kParseFailed, MkCmd::kParseComplete}) {
    page->Close();
    ASSERT_FALSE(PageShown());
    Exports()->Machine(raise);
    EXPECT_TRUE(PageShown()) << raise;
    EXPECT_EQ(Exports()->GetParseLogPage(), page) << raise << ": the same page";
  }

  // A read is set up: the last parse's list and page go.
  MkShellQueries::Installed().DropParseLog();
  EXPECT_EQ(Exports()->GetParseLogPage(), nullptr);
  EXPECT_EQ(Exports()->GetParseErrors(), nullptr);
  MkShellQueries::Installed().TakeParseLog(Errors({3}));
  ASSERT_TRUE(Exports()->GetParseLogPage());
  EXPECT_EQ(Exports()->GetParseLogPage()->GetPageText(), Reports(Exports()->GetParseErrors()))
      << "a new page with the second parse's reports only";
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(ParseLog, AFileThatDoesNotParseLeavesItsReportsInTheLog) {
  // Markup saved as markup: the parsed document has nothing to save when it closes.
  MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() |
                                     MkStyleQueries::kOptionSaveAsMarkup);
  TempFolder folder;
  const std::string broken = folder.Path("broken.xml");
  std::ofstream(broken, std::ios::binary) << "<memo><to>All</memo>";
  script.ExpectMessage("broken.xml");
  app->OpenByName(broken);
  MkGUIPage* page = Exports()->GetParseLogPage();
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->GetPageText().empty());
  EXPECT_EQ(page->GetPageText(), Reports(Exports()->GetParseErrors()));

  const std::string good = folder.Path("good.xml");
  std::ofstream(good, std::ios::binary) << "<memo><to>All</to></memo>";
  app->OpenByName(good);
  DrainPosted();
  EXPECT_EQ(Exports()->GetParseErrors(), nullptr) << "the next read cleared the log and found nothing";
  EXPECT_EQ(Exports()->GetParseLogPage(), nullptr);
  EXPECT_TRUE(app->CloseAll());
}

}  // namespace
