// File > Print... on a document opened the way a user opens it, with the real main window: the
// view prints in three pages with the page layout's header and footer, to the recording device
// and then to build/bin/varek_print.pdf; the edit manager's mode comes back afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPrintMgr.h"
#include "app/MkVAREKApp.h"
#include "foundation/document/MkPageLayoutData.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

int PrintViewPdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

class PrintView : public MemoWindowTest<WriteMemo> {};

TEST_F(PrintView, FilePrintWritesThreePagesWithHeaderAndFooter) {
  vmenuItem* open = MenuItem(app.app, "OpenFile");
  ASSERT_TRUE(open);
  script.ExpectChooser(memo);
  vsimulate::Pick(*open);
  DrainPosted();
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
  ASSERT_TRUE(document);
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  MkPrintMgr* printing = MkPrintMgr::Instance();
  ASSERT_TRUE(printing);

  // Margins that leave a third of the view to each page.
  const std::int32_t total = edit->GetRootView()->GetSize().height + MkEditMgrVCtrl::kMargin;
  ASSERT_GT(total, 3);
  const std::int32_t pageHeight = printing->GetPageSize().height;
  const std::int32_t areaHeight = (total + 2) / 3;
  const std::int32_t margins = pageHeight - areaHeight - 2 * MkPrintMgr::kBandHeight;
  MkPageLayoutData* layout = document->GetPageLayoutData();
  ASSERT_TRUE(layout);
  layout->SetHeaderTitle("Memo page ");
  layout->SetHeaderPageNo(1);
  layout->SetFooterTitle("VAREK");
  layout->SetMargins(margins / 2, 30, margins - margins / 2, 30);
  ASSERT_EQ(document->ComputePageArea().height, areaHeight);

  vmenuItem* print = MenuItem(app.app, "printDoc");
  ASSERT_TRUE(print);
  printing->GetPrint().SetDestination(vprint::Destination::kRecording);
  script.ExpectPrintDialog(vpageRange{0, -1});
  vsimulate::Pick(*print);
  DrainPosted();
  const vprintRecording& recording = printing->GetPrint().GetRecording();
  ASSERT_EQ(recording.pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    const std::vector<std::string>& texts = recording.pages[page].texts;
    ASSERT_GE(texts.size(), 2u) << page;
    EXPECT_EQ(texts.front(), "Memo page " + std::to_string(page + 1));
    EXPECT_EQ(texts.back(), "VAREK");
  }
  EXPECT_EQ(edit->GetStatus(), MkEditMgrVCtrl::kStatusNormal) << "the mode comes back";

  const std::string pdf = vfs::ProgramDirectory() + "/varek_print.pdf";
  std::remove(pdf.c_str());
  printing->GetPrint().SetDestination(vprint::Destination::kPdf, pdf);
  script.ExpectPrintDialog(vpageRange{0, -1});
  vsimulate::Pick(*print);
  DrainPosted();
  EXPECT_EQ(PrintViewPdfPages(pdf), 3);
  EXPECT_EQ(script.Beeps(), 0);

  // A file that cannot be written: the run says so, the mode comes back.
  printing->GetPrint().SetDestination(vprint::Destination::kPdf, folder.Path("no/such/folder/x.pdf"));
  script.ExpectPrintDialog(vpageRange{0, -1});
  script.ExpectMessage("could not be printed");
  vsimulate::Pick(*print);
  DrainPosted();
  EXPECT_EQ(edit->GetStatus(), MkEditMgrVCtrl::kStatusNormal);

  // Margins that leave no room: refused before the print dialog.
  layout->SetMargins(500, 30, 500, 30);
  script.ExpectMessage("leave no room");
  vsimulate::Pick(*print);
  DrainPosted();
}

}  // namespace
