// The print manager's run on the recording device: the page area by margins and bands, pages
// cut at the view's breaks (a break that does not move on replaced), the page range with its
// page numbers, the header and footer bands, a refused area and a device that cannot open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/MkPrintMgr.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkPageLayoutData.h"
#include "kit/core/vfs.h"
#include "kit/gui/vprint.h"
#include "tests/app/DocumentTestSupport.h"

namespace {

// A view of some height whose breaks come every `step` (0: none; -1: each at the position).
class PrintTestPages final : public MkPrintMgr::Pages {
 public:
  PrintTestPages(std::int32_t total, std::int32_t step) : m_total(total), m_step(step) {}
  std::int32_t TotalHeight() override { return m_total; }
  std::int32_t NextBreak(std::int32_t position, std::intptr_t& state) override {
    ++state;
    if (m_step == 0) return 0;
    if (m_step < 0) return position;
    return position + m_step < m_total ? position + m_step : 0;
  }
  void PreparePage(std::int32_t end, std::int32_t spare) override { prepared.emplace_back(end, spare); }
  void Paint(vdrawContext&, std::int32_t top, std::int32_t, std::int32_t height) override {
    slices.emplace_back(top, height);
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> prepared;
  std::vector<std::pair<std::int32_t, std::int32_t>> slices;

 private:
  std::int32_t m_total;
  std::int32_t m_step;
};

MkOwner<MkPageLayoutData> PrintTestLayout(std::string_view header, std::int32_t headerNo, std::string_view footer,
                                          std::int32_t footerNo) {
  MkOwner<MkPageLayoutData> layout = MkMake<MkPageLayoutData>();
  layout->SetHeaderTitle(header);
  layout->SetHeaderPageNo(headerNo);
  layout->SetFooterTitle(footer);
  layout->SetFooterPageNo(footerNo);
  return layout;
}

MkOwner<MkPrintMgr> RecordingPrintMgr() {
  MkOwner<MkPrintMgr> manager = MkMake<MkPrintMgr>();
  manager->GetPrint().SetDestination(vprint::Destination::kRecording);
  return manager;
}

std::vector<std::string> PrintTestTexts(const vprintRecording& recording) {
  std::vector<std::string> texts;
  for (const vprintRecording::Page& page : recording.pages) {
    std::string line = std::to_string(page.index) + ":";
    for (const std::string& text : page.texts) line += "[" + text + "]";
    texts.push_back(line);
  }
  return texts;
}

TEST(MkPrintMgr, ThePageAreaIsThePageLessMarginsAndTheBandsThatPrint) {
  struct Case {
    std::int32_t margins[4];  // top, left, bottom, right
    const char* header;
    std::int32_t headerNo;
    std::int32_t headerDate;
    const char* footer;
    std::int32_t footerNo;
    vsize area;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, "", 0, 0, "", 0, {600, 750}},         // at least 50 kept back
      {{10, 10, 20, 10}, "", 0, 1, "", 0, {580, 750}},      // 30 -> 50; the date flag does not count
      {{30, 30, 30, 30}, "", 0, 0, "", 0, {540, 740}},
      {{30, 30, 30, 30}, "Memo", 0, 0, "", 0, {540, 700}},  // a header band
      {{30, 30, 30, 30}, "", 0, 0, "", 1, {540, 700}},      // a footer with only its number
      {{30, 30, 30, 30}, "Memo", 1, 0, "End", 0, {540, 660}},
      {{400, 30, 400, 600}, "", 0, 0, "", 0, {-30, 0}},     // no room: the caller refuses it
  };
  for (const Case& c : cases) {
    MkOwner<MkPageLayoutData> layout = PrintTestLayout(c.header, c.headerNo, c.footer, c.footerNo);
    layout->SetHeaderDate(c.headerDate);
    layout->SetMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
    const vsize area = MkPrintMgr::PageAreaOf({600, 800}, MkPrintMgr::kBandHeight, *layout);
    EXPECT_EQ(area.width, c.area.width) << c.margins[0] << " " << c.header;
    EXPECT_EQ(area.height, c.area.height) << c.margins[0] << " " << c.header;
  }
}

TEST(MkPrintMgr, GetPageSizeIsThePrintablePageRoundedOutward) {
  MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
  const vsize size = manager->GetPageSize();
  EXPECT_EQ(size.width, 595) << "A4 in whole points";
  EXPECT_EQ(size.height, 842);
  EXPECT_EQ(manager->BandHeight(), 40);
}

TEST(MkPrintMgr, PagesEndAtTheBreaksAndCarryTheirNumbersInTheRange) {
  {
    // Three pages at the breaks; the footer of the third is just its number.
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    PrintTestPages pages(700, 300);
    MkOwner<MkPageLayoutData> layout = PrintTestLayout("Memo ", 1, "", 1);
    ASSERT_TRUE(manager->PrintPages(pages, {500, 400}, *layout));
    EXPECT_EQ(PrintTestTexts(manager->GetPrint().GetRecording()),
              (std::vector<std::string>{"0:[Memo 1][1]", "1:[Memo 2][2]", "2:[Memo 3][3]"}));
    EXPECT_EQ(pages.slices, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 300}, {300, 300}, {600, 100}}));
    EXPECT_EQ(pages.prepared, (std::vector<std::pair<std::int32_t, std::int32_t>>{{300, 100}, {600, 100}, {700, 300}}))
        << "each page is laid out for its end, with the room it leaves";
  }
  {
    // From the second page on: the numbers stay those of the pages.
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    manager->GetPrint().SetPageRange({1, -1});
    PrintTestPages pages(700, 300);
    MkOwner<MkPageLayoutData> layout = PrintTestLayout("", 0, "", 1);
    ASSERT_TRUE(manager->PrintPages(pages, {500, 400}, *layout));
    EXPECT_EQ(PrintTestTexts(manager->GetPrint().GetRecording()), (std::vector<std::string>{"1:[2]", "2:[3]"}));
  }
  {
    // Only the second: no header, no footer, nothing but the content.
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    manager->GetPrint().SetPageRange({1, 1});
    PrintTestPages pages(700, 300);
    MkOwner<MkPageLayoutData> layout = PrintTestLayout("", 0, "", 0);
    ASSERT_TRUE(manager->PrintPages(pages, {500, 400}, *layout));
    EXPECT_EQ(PrintTestTexts(manager->GetPrint().GetRecording()), (std::vector<std::string>{"1:"}));
    EXPECT_EQ(pages.slices, (std::vector<std::pair<std::int32_t, std::int32_t>>{{300, 300}}));
  }
  {
    // A view shorter than a page: one page.
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    PrintTestPages pages(120, 0);
    MkOwner<MkPageLayoutData> layout = PrintTestLayout("", 0, "", 1);
    ASSERT_TRUE(manager->PrintPages(pages, {500, 400}, *layout));
    EXPECT_EQ(PrintTestTexts(manager->GetPrint().GetRecording()), (std::vector<std::string>{"0:[1]"}));
  }
}

TEST(MkPrintMgr, ABreakThatDoesNotMoveOnOrNoneWithinAPageGivesAFullPage) {
  for (std::int32_t step : {-1, 0, 900}) {
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    PrintTestPages pages(1000, step);
    MkOwner<MkPageLayoutData> layout = PrintTestLayout("", 0, "", 0);
    ASSERT_TRUE(manager->PrintPages(pages, {500, 400}, *layout)) << step;
    EXPECT_EQ(pages.slices, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 400}, {400, 400}, {800, 200}}))
        << step;
  }
}

TEST(MkPrintMgr, ARefusedAreaOrADeviceThatCannotOpenPrintsNothing) {
  MkOwner<MkPageLayoutData> layout = PrintTestLayout("", 0, "", 1);
  {
    MkOwner<MkPrintMgr> manager = RecordingPrintMgr();
    PrintTestPages pages(700, 300);
    EXPECT_FALSE(manager->PrintPages(pages, {500, 0}, *layout));
    EXPECT_FALSE(manager->PrintPages(pages, {-1, 400}, *layout));
    EXPECT_EQ(manager->GetPrint().GetRecording().jobs, 0);
    EXPECT_TRUE(pages.slices.empty());
  }
  {
    TempFolder folder;
    MkOwner<MkPrintMgr> manager = MkMake<MkPrintMgr>();
    manager->GetPrint().SetDestination(vprint::Destination::kPdf, folder.Path("no/such/folder/out.pdf"));
    PrintTestPages pages(700, 300);
    EXPECT_FALSE(manager->PrintPages(pages, {500, 400}, *layout));
    EXPECT_FALSE(manager->GetPrint().IsJobOpen());
    EXPECT_TRUE(pages.slices.empty());
  }
}

}  // namespace
