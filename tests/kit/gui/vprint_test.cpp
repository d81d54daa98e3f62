// Printing: the print dialog and page set-up answered by the script, the
// recording device's pages and texts, a pane's content drawn into a page,
// and a two-page PDF file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "GuiTestSupport.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vtextitem.h"

namespace {

// The script hands out its queued answers in order: two print dialogs, then one page set-up. The
// calls below must keep that order.
TEST(vprint, ThePrintDialogAndPageSetUpAreAnsweredByTheScript) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // A last page of -1 leaves the range open at its end, and pages count from 0. So {0, -1} is
  // every page and {1, -1} leaves out the first.
  script.ExpectPrintDialog(vpageRange{1, -1});
  // No range stands for a cancelled dialog: RunPrintDialog then returns false and the range chosen
  // before stays.
  script.ExpectPrintDialog(std::nullopt);
  script.ExpectPageSetup(vpageSetup{"Letter", true});
  vprint print;
  print.Init();
  EXPECT_EQ(print.GetPageRange(), (vpageRange{0, -1})) << "a new print object prints every page";
  EXPECT_TRUE(print.RunPrintDialog());
  EXPECT_EQ(print.GetPageRange(), (vpageRange{1, -1}));
  EXPECT_FALSE(print.RunPrintDialog());
  EXPECT_EQ(print.GetPageRange(), (vpageRange{1, -1})) << "a cancelled dialog changes nothing";
  print.SetDestination(vprint::Destination::kRecording);
  // Read before the set-up runs, so it still has the default paper. Sizes are in points, 72 to the
  // inch: Letter's 8.5 by 11 inches turned sideways give 792 by 612.
  vprint::PageRect portrait = print.GetPageRect();
  EXPECT_TRUE(print.RunPageSetup());
  vprint::PageRect landscape = print.GetPageRect();
  EXPECT_DOUBLE_EQ(landscape.width, 792) << "Letter across: 11 inches";
  EXPECT_DOUBLE_EQ(landscape.height, 612);
  EXPECT_DOUBLE_EQ(portrait.width, 595) << "A4 before";
  EXPECT_EQ(script.Verify(), "");
}

// Only what follows the last dot of the file name is replaced, so test-4.5.xml keeps its 4.5. A
// name without an extension, such as memo, gets .pdf added.
TEST(vprint, ThePdfFileOfferedIsTheDocumentsNameInItsFolder) {
  vprint print;
  print.Init();
  EXPECT_EQ(print.OfferedPdfFile(), "") << "nothing without a document";
  // A relative document path is resolved against the current folder, so the expected name for
  // notes.sgml has to be built at run time.
  const std::string here = std::filesystem::current_path().string();
  const struct {
    const char* document;
    std::string offered;
  } cases[] = {
      {"/srv/docs/test-4.5.xml", "/srv/docs/test-4.5.pdf"},
      {"/srv/docs/memo", "/srv/docs/memo.pdf"},
      {"notes.sgml", here + "/notes.pdf"},
  };
  for (const auto& each : cases) {
    print.SetDocumentPath(each.document);
    EXPECT_EQ(print.OfferedPdfFile(), each.offered) << each.document;
  }
}

TEST(vprint, PageSetUpMarginsAreTheCallersAndLeaveThePrintableAreaWhole) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  vpageSetup answer;
  // Four different values, so that two sides swapped on the way back would show.
  answer.margins = {20, 15, 10, 5};
  script.ExpectPageSetup(answer);
  vprint print;
  print.Init();
  print.SetDestination(vprint::Destination::kRecording);
  vpageSetup offered;
  offered.margins = {10, 10, 10, 10};
  print.SetPageSetup(offered);
  // Measured with margins of 10 all round. Both set-ups leave paper and orientation at their
  // defaults, so a later change in this size could come only from the margins.
  const vprint::PageRect before = print.GetPageRect();
  EXPECT_TRUE(print.RunPageSetup());
  ASSERT_EQ(script.PageSetups().size(), 1u);
  EXPECT_EQ(script.PageSetups()[0].margins, offered.margins) << "the dialog shows the margins it is given";
  EXPECT_EQ(print.GetPageSetup().margins, answer.margins);
  EXPECT_DOUBLE_EQ(print.GetPageRect().width, before.width) << "the caller places the content inside them";
  EXPECT_DOUBLE_EQ(print.GetPageRect().height, before.height);
  EXPECT_EQ(script.Verify(), "");
}

// Texts are filed under the page open between StartPage and EndPage. Page indexes start at 0 while
// the printed numbers start at 1, so the third page has index 2 and the text "3".
TEST(vprint, TheRecordingDeviceKeepsEachPagesTexts) {
  vprint print;
  print.Init();
  print.SetDestination(vprint::Destination::kRecording);
  ASSERT_TRUE(print.OpenJob("doc"));
  for (int page = 0; page < 3; ++page) {
    print.StartPage(page);
    print.DrawTextCentred(std::to_string(page + 1), {79, 10, 400, 40});
    print.EndPage();
  }
  print.CloseJob();
  EXPECT_FALSE(print.IsJobOpen());
  // The recording is read after CloseJob, so closing the job must not clear it.
  const vprintRecording& recording = print.GetRecording();
  EXPECT_EQ(recording.jobs, 1);
  ASSERT_EQ(recording.pages.size(), 3u);
  EXPECT_EQ(recording.pages[2].index, 2);
  EXPECT_EQ(recording.pages[2].texts, std::vector<std::string>{"3"});
}

TEST(vprint, APaneDrawsTheTopOfItsContentIntoThePage) {
  vpane pane;
  pane.Init();
  pane.SetBounds({0, 0, 300, 1000});
  vtextitem top, bottom;
  top.Init();
  bottom.Init();
  top.SetText("at the top");
  bottom.SetText("far below");
  // Pane coordinates count up from the bottom: in a pane 1000 high this item covers 970 to 990,
  // close to the top edge.
  top.SetBounds({0, 970, 200, 20});
  bottom.SetBounds({0, 0, 200, 20});
  pane.AppendItem(&top);
  pane.AppendItem(&bottom);
  vprint print;
  print.Init();
  print.SetDestination(vprint::Destination::kRecording);
  ASSERT_TRUE(print.OpenJob("doc"));
  print.StartPage(0);
  // The target is 200 high, so it takes the pane's content from 800 to 1000. The item at 0 to 20
  // lies outside and must leave no text in the recording.
  print.DrawItem(pane, {29, 50, 300, 200});
  print.EndPage();
  print.CloseJob();
  ASSERT_EQ(print.GetRecording().pages.size(), 1u);
  EXPECT_EQ(print.GetRecording().pages[0].texts, std::vector<std::string>{"at the top"});
}

TEST(vprint, APdfFileOfTwoPages) {
  TempPath pdf(".pdf");
  vprint print;
  print.Init();
  print.SetDestination(vprint::Destination::kPdf, pdf.String());
  ASSERT_TRUE(print.OpenJob("two pages"));
  print.StartPage(0);
  print.DrawTextCentred("first", {0, 0, 300, 40});
  print.EndPage();
  print.StartPage(1);
  print.DrawTextCentred("second", {0, 0, 300, 40});
  print.EndPage();
  print.CloseJob();
  // Opened only after CloseJob, when the file is complete, and in binary mode so that no byte is
  // translated.
  std::ifstream in(pdf.String(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // of the prefix.
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u) << "a PDF file";
  // A PDF also has /Type /Pages nodes that group its pages. The [^s] leaves those out, so only
  // single pages are counted, with or without a space after /Type.
  std::regex pages("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pages), std::sregex_iterator()), 2);
}

}  // namespace
