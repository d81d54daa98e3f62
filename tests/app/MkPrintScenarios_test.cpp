// Printing as a user meets it on DocBook's example: Page Layout's OK takes the header and footer
// and closes the dialog; the printed page, read as a picture, carries the header and the page
// number in letters of the text's size, centred in their bands, and none of the screen's marks of
// where the user is (Find's selection, the current text's frame); Page Setup shows the margins
// Page Layout has and a margin changed there is the document's; with no printer the print
// dialog offers a PDF file beside the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MkDFindReplace.h"
#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPageLayoutDial.h"
#include "app/MkPrintMgr.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkPageLayoutData.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vfs.h"
#include "kit/core/vname.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

using scenario::FrontWindow;

vdialogItem* ItemOf(vdialog* window, const char* name) {
  return window ? window->FindItem(vnameIntern(name)) : nullptr;
}

// Clicks into the dialog's text field and types the text, as a user fills it.
void Fill(scenario::Session& session, vdialog* window, const char* field, const std::string& text) {
  vdialogItem* item = ItemOf(window, field);
  ASSERT_TRUE(item) << field;
  vsimulate::Click(*item);
  vsimulate::Type(*window, text);
  session.Settle();
}

void Press(scenario::Session& session, vdialog* window, const char* button) {
  vdialogItem* item = ItemOf(window, button);
  ASSERT_TRUE(item) << button;
  vsimulate::Click(*item);
  session.Settle();
}

// A rectangle of the page, y down from its top.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  int CentreX() const { return (left + right) / 2; }
  bool Contains(const Box& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
};

// Where the page holds ink (dark pixels) inside the box: their bounding box.
Box InkIn(const scenario::PrintedPage& page, const Box& area) {
  Box ink{page.width, page.height, -1, -1};
  for (int y = std::max(0, area.top); y <= std::min(page.height - 1, area.bottom); ++y)
    for (int x = std::max(0, area.left); x <= std::min(page.width - 1, area.right); ++x)
      if (page.Grey(x, y) < 128) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// Pixels of a strong colour: what a selection's background leaves; printed text is grey to black.
int ColouredPixels(const scenario::PrintedPage& page) {
  int coloured = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) coloured += page.Spread(x, y) > 80 ? 1 : 0;
  return coloured;
}

// The longest run of marked (not white) pixels along a row: a frame's edge runs across the
// page, no line of text does.
int LongestRuleAcross(const scenario::PrintedPage& page) {
  int longest = 0;
  for (int y = 0; y < page.height; ++y) {
    int run = 0;
    for (int x = 0; x < page.width; ++x) {
      run = page.Grey(x, y) < 230 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// The real print dialog, closing, gives the document window its focus back, and the current text
// its frame with it. This one answers through the script and then does the same.
class RefocusingPrintMgr final : public MkPrintMgr {
 public:
  MkEditMgrVCtrl* editor = nullptr;
  bool RunPrintDialog() override {
    const bool print = MkPrintMgr::RunPrintDialog();
    auto* text = editor ? vcast<MkTextVCtrl>(editor->GetFocusControl()) : nullptr;
    if (text && text->GetChunk()) text->GetChunk()->MakeCurrent();
    return print;
  }
};

// Puts a print manager in the application's place for its lifetime.
class PrintMgrInPlace {
 public:
  explicit PrintMgrInPlace(MkPrintMgr* manager) : m_before(MkPrintMgr::Instance()) { MkPrintMgr::SetInstance(manager); }
  ~PrintMgrInPlace() { MkPrintMgr::SetInstance(m_before); }
  PrintMgrInPlace(const PrintMgrInPlace&) = delete;
  PrintMgrInPlace& operator=(const PrintMgrInPlace&) = delete;

 private:
  MkPrintMgr* m_before;
};

class PrintScenarios : public ::testing::Test {
 protected:
  void SetUp() override {
    VAREK_SKIP_WITHOUT_TEST_MATERIAL();
    document = session.Open(testmaterial::PathOf(testmaterial::kDocBookExample));
    ASSERT_TRUE(document);
  }
  scenario::Session session;
  MkMultiFileDoc* document = nullptr;
};

TEST_F(PrintScenarios, ThePrintedPageShowsTheBandsReadablyAndNoneOfTheScreensMarks) {
  ASSERT_TRUE(session.Pick({"File", "Page Layout"}));
  vdialog* layout = FrontWindow();
  ASSERT_TRUE(layout && ItemOf(layout, MkPageLayoutDial::kHeaderTitle)) << "Page Layout is in front";
  Fill(session, layout, MkPageLayoutDial::kHeaderTitle, "DocBook example");
  Press(session, layout, MkPageLayoutDial::kFooterPageNo);
  Press(session, layout, "plOK");
  EXPECT_FALSE(layout->IsOpen()) << "OK closes Page Layout";
  MkPageLayoutData* data = document->GetPageLayoutData();
  ASSERT_TRUE(data);
  EXPECT_EQ(*data->GetHeaderTitle()->GetText(), "DocBook example");
  EXPECT_NE(data->GetFooterPageNo(), 0);

  // Find selects a word of the glossary's text, as the user leaves it before printing.
  ASSERT_TRUE(session.Pick({"Edit", "Find"}));
  MkDFindReplace* find = MkExportMgr::Instance()->GetFindDialog();
  ASSERT_TRUE(find && find->GetDialog());
  Fill(session, find->GetDialog(), MkDFindReplace::kFindItem, "appropriate");
  Press(session, find->GetDialog(), "frFind");
  Press(session, find->GetDialog(), "frCancel");
  EXPECT_TRUE(session.Picture("varek_scenario_before_print.png").size());

  MkOwner<RefocusingPrintMgr> printing = MkMake<RefocusingPrintMgr>();
  printing->editor = session.Editor();
  PrintMgrInPlace inPlace(printing.get());
  const std::string pdf = session.Print("printed.pdf");
  ASSERT_FALSE(pdf.empty()) << "the PDF file is written";
  const std::vector<scenario::PrintedPage> pages = session.PrintedPages(pdf);
  if (pages.empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  ASSERT_EQ(pages.size(), 1u) << "the example fits one page";
  const scenario::PrintedPage& page = pages[0];
  std::filesystem::copy_file(page.picture, vfs::ProgramDirectory() + "/varek_scenario_printed_page.png",
                             std::filesystem::copy_options::overwrite_existing);

  // The bands as the page places them: the header's below the top, the footer's above the
  // bottom, each a band high, between the band's insets.
  const int band = MkPrintMgr::kBandHeight;
  std::int32_t margins[4];
  data->GetMargins(margins);
  const int areaWidth = page.width - margins[1] - margins[3];
  const int areaHeight = page.height - margins[0] - margins[2] - 2 * band;
  const int headerTop = page.height - (areaHeight + band + MkPrintMgr::kHeaderGap) - band;
  const int footerTop = page.height - MkPrintMgr::kFooterY - band;
  const int bandRight = MkPrintMgr::kBandX + areaWidth - MkPrintMgr::kBandInset - 1;
  struct Band {
    const char* name;
    Box box;
    int widest;  // "DocBook example" and "1" in a text's size
  };
  for (const Band& each : {Band{"header", {MkPrintMgr::kBandX, headerTop, bandRight, headerTop + band - 1}, 200},
                           Band{"footer", {MkPrintMgr::kBandX, footerTop, bandRight, footerTop + band - 1}, 20}}) {
    SCOPED_TRACE(each.name);
    const Box& box = each.box;
    const Box ink = InkIn(page, {box.left - 40, box.top, box.right + 40, box.bottom});
    ASSERT_FALSE(ink.Empty()) << "the band prints";
    EXPECT_TRUE(box.Contains(ink)) << "between the band's insets";
    EXPECT_GT(ink.top, box.top) << "whole, not clipped by the band";
    EXPECT_LT(ink.bottom, box.bottom);
    EXPECT_GE(ink.Height(), 6) << "letters, not specks";
    EXPECT_LE(ink.Height(), 20) << "letters of a text's size, not a bar";
    EXPECT_LE(ink.Width(), each.widest);
    EXPECT_NEAR(ink.CentreX(), box.CentreX(), 8) << "centred in the band";
  }
  EXPECT_EQ(ColouredPixels(page), 0) << "Find's selection is not printed";
  EXPECT_LT(LongestRuleAcross(page), areaWidth / 2) << "the current text's frame is not printed";
}

TEST_F(PrintScenarios, PageSetupShowsPageLayoutsMarginsAndKeepsTheOnesChangedThere) {
  // Page Layout shows 10 mm for the new layout's 30 points: so does Page Setup.
  vpageSetup answer;
  answer.margins = {15, 10, 10, 10};
  session.Script().ExpectPageSetup(answer);
  ASSERT_TRUE(session.Pick({"File", "Page Setup"}));
  ASSERT_EQ(session.Script().PageSetups().size(), 1u);
  const std::array<double, 4> shown{10, 10, 10, 10};
  EXPECT_EQ(session.Script().PageSetups()[0].margins, shown);

  MkPageLayoutData* data = document->GetPageLayoutData();
  ASSERT_TRUE(data);
  std::int32_t margins[4];
  data->GetMargins(margins);
  EXPECT_EQ(margins[0], MkPageLayoutDial::PointsOf(15)) << "the top margin changed there";
  EXPECT_EQ(margins[1], MkPageLayoutData::kDefaultMargin) << "a margin left as shown keeps its points";
  EXPECT_EQ(margins[2], MkPageLayoutData::kDefaultMargin);
  EXPECT_TRUE(document->HasChangedFiles()) << "a close asks to save it";

  ASSERT_TRUE(session.Pick({"File", "Page Layout"}));
  vdialog* layout = FrontWindow();
  auto* top = vcast<vtextitem>(ItemOf(layout, MkPageLayoutDial::kMarginTop));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetText(), "15") << "Page Layout shows what Page Setup set";
  EXPECT_TRUE(session.Picture("varek_scenario_page_layout.png").size());

  // Cancelled, Page Setup changes nothing.
  session.Script().ExpectPageSetup(std::nullopt);
  ASSERT_TRUE(session.Pick({"File", "Page Setup"}));
  data->GetMargins(margins);
  EXPECT_EQ(margins[0], MkPageLayoutDial::PointsOf(15));
  EXPECT_EQ(session.Script().PageSetups().back().margins[0], 15);
}

TEST_F(PrintScenarios, WithoutAPrinterThePrintDialogOffersAPdfFileBesideTheDocument) {
  session.Script().ExpectPrintDialog(std::nullopt);
  ASSERT_TRUE(session.Pick({"File", "Print"}));
  const std::filesystem::path source = testmaterial::PathOf(testmaterial::kDocBookExample);
  EXPECT_EQ(MkPrintMgr::Instance()->GetPrint().OfferedPdfFile(),
            (source.parent_path() / "test-4.5.pdf").string());
}

}  // namespace
