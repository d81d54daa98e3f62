// Views of 10 and 100 pages printed to a PDF file through the print manager: each page paints
// its slice of a pane of text items, with a header and a footer. The time per page at 100
// pages should stay within 1.2 times that at 10: a page costs what its own items cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MkPrintMgr.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkPageLayoutData.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vtextitem.h"

namespace {

constexpr int kPrintItemHeight = 18;
constexpr int kPrintWidth = 500;
constexpr int kPrintAreaHeight = 700;

// Maps the vertical slice asked for by the print manager onto the pane. The pane is held by
// reference, so it must outlive this adapter.
class PrintBenchPages final : public MkPrintMgr::Pages {
 public:
  explicit PrintBenchPages(vpane& pane) : m_pane(pane) {}
  std::int32_t TotalHeight() override { return m_pane.GetBounds().height; }
  std::int32_t NextBreak(std::int32_t, std::intptr_t&) override { return 0; }
  void PreparePage(std::int32_t, std::int32_t) override {}
  void Paint(vdrawContext& context, std::int32_t top, std::int32_t width, std::int32_t height) override {
    // The slice is given from the top of the view, while the pane's y grows upwards from its
    // bottom edge, hence the subtraction. With 10 pages the pane is 7000 high, so the slice at top
    // 700 with height 700 starts at y = 7000 - 700 - 700 = 5600.
    m_pane.PaintContent(context, {0, m_pane.GetBounds().height - top - height, width, height});
  }

 private:
  vpane& m_pane;
};

// The window owns the pane, and the vector owns the text items that the pane refers to by raw
// pointer. Members are destroyed in reverse order, so the items go before the window and its pane.
struct PrintBenchScene {
  vdialog window;
  vpane* pane = nullptr;
  std::vector<std::unique_ptr<vtextitem>> items;
};

std::unique_ptr<PrintBenchScene> PrintBenchMake(int pages) {
  auto scene = std::make_unique<PrintBenchScene>();
  scene->window.Init();
  auto pane = std::make_unique<vpane>();
  pane->Init();
  scene->pane = pane.get();
  scene->window.AppendItem(std::move(pane));
  // Integer division drops a partial last line: 10 pages give 7000 / 18 = 388 items, which fill
  // 6984 units and leave 16 empty at the bottom.
  const int count = pages * kPrintAreaHeight / kPrintItemHeight;
  const int height = pages * kPrintAreaHeight;
  scene->pane->SetBounds({0, 0, kPrintWidth, height});
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<vtextitem>();
    item->Init();
    item->SetAcceptsTyping(false);
    item->SetText("Line " + std::to_string(i) + " of the printed view, with some words to set");
    // Item 0 sits at the top, at y = height - 18, and later items go downwards, so the text reads
    // in page order.
    item->SetBounds({0, height - (i + 1) * kPrintItemHeight, kPrintWidth, kPrintItemHeight});
    scene->pane->AppendItem(item.get());
    scene->items.push_back(std::move(item));
  }
  return scene;
}

void BM_PrintToPdf(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::unique_ptr<PrintBenchScene> scene = PrintBenchMake(pages);
  MkOwner<MkPrintMgr> manager = MkMake<MkPrintMgr>();
  const std::string pdf = (std::filesystem::temp_directory_path() / "varek_bench_print.pdf").string();
  MkOwner<MkPageLayoutData> layout = MkMake<MkPageLayoutData>();
  layout->SetHeaderTitle("Bench ");
  layout->SetHeaderPageNo(1);
  layout->SetFooterTitle("VAREK");
  PrintBenchPages view(*scene->pane);
  for (auto _ : state) {
    manager->GetPrint().SetDestination(vprint::Destination::kPdf, pdf);
    benchmark::DoNotOptimize(manager->PrintPages(view, {kPrintWidth, kPrintAreaHeight}, *layout));
  }
  state.counters["pages"] = pages;
  // Seconds per page of CPU time (shown with its unit prefix, m for milliseconds).
  state.counters["s/page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The pane must let go of the items while they still exist, because the scene destroys them
  // before the pane.
  for (auto& item : scene->items) scene->pane->RemoveItem(item.get());
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_PrintToPdf)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken its own flags out of argv, so whatever is left is a mistake and
  // ends the run before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
