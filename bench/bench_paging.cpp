// One paging pass over a million items of 20 units each, in layout order, as the refresh of a
// very long editing view runs it: each item's document rectangle mapped to its page, shown on the
// middle page, the rest given the empty rectangle. The target is the whole pass within one frame
// (16 ms); the figure printed is the cost per item.
//
// Then View > Next Page and Previous Page as the edit manager runs them, in the views of a fresh
// document of 5 and 20 MB in a pane: from the first page, and from the middle page (the pages
// before it turned untimed). The target is 100 ms a press at 20 MB; "next ms" and "previous ms"
// are the mean processor time of one press.
//
// Then the same presses in the generated DocBook 4.5 book of bench_open (5 and 20 MB), opened
// by the editor itself in its main window, with DocBook's styles, as a user opens it: its
// paragraphs are styled texts and runs of mixed content.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "bench/BenchSupport.h"
#include "bench/BenchViewsScene.h"
#include "foundation/base/MkOwner.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vevent.h"
#include "kit/core/vrect.h"
#include "kit/core/vresource.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vsimulate.h"
#include "views/MkEditMgrVCtrl.h"
#include "foundation/files/MkFileRef.h"
#include "views/MkPGTMgr.h"
#include "views/base/MkCommands.h"

namespace {

constexpr std::int32_t kItems = 1000000;
constexpr std::int32_t kItemHeight = 20;

void BM_PagingPass(benchmark::State& state) {
  MkPGTMgr::Reset();
  const std::int32_t pages = kItems * kItemHeight / MkPGTMgr::kMaxPageLength + 1;
  std::int64_t placed = 0;
  for (auto _ : state) {
    MkPGTMgr::SetPage(1, 0);
    MkPGTMgr::SetShownPage(pages / 2);
    MkPGTMgr::SetTarget(-1);
    for (std::int32_t i = 0; i < kItems; ++i) {
      const vrect r = MkPGTMgr::MapRect(8, 8 + i * kItemHeight, 500, kItemHeight);
      placed += r.height > 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(placed);
  }
  // Seconds per item, which the report prints in ns ("3.3ns").
  state.counters["per item"] =
      benchmark::Counter(static_cast<double>(kItems),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["shown items"] = static_cast<double>(placed / state.iterations());
  MkPGTMgr::Reset();
}
BENCHMARK(BM_PagingPass)->Unit(benchmark::kMillisecond);

double ProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The processor time of one press: on a loaded machine the wall clock says more of the others.
double PressMilliseconds(MkEditMgrVCtrl& editor, std::int32_t command) {
  const double start = ProcessorMilliseconds();
  editor.Machine(command);
  return ProcessorMilliseconds() - start;
}

// 5 and 20 MB, from the first page and from the middle one; three presses of each.
void PageTurns(benchmark::internal::Benchmark* benchmark) {
  for (const std::int64_t megabytes : {5, 20})
    for (const std::int64_t middle : {0, 1}) benchmark->Args({megabytes, middle});
  benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
}

// The mean of the presses, the page they were made from, the page count and the peak memory.
void ReportPresses(benchmark::State& state, double next, double previous, std::int32_t from, std::int32_t pages) {
  const auto presses = static_cast<double>(state.iterations());
  state.counters["next ms"] = next / presses;
  state.counters["previous ms"] = previous / presses;
  state.counters["page"] = from;
  state.counters["pages"] = pages;
  state.counters["peak MB"] = bench::PeakMegabytes();
}

// range(0): the document's MB; range(1): 0 from the first page, 1 from the middle one.
void BM_TurnPage(benchmark::State& state) {
  MkPGTMgr::Reset();
  bench::ViewsScene scene(state.range(0));
  scene.BuildAndLayOut();
  MkVControl* root = scene.editor->GetRootView();
  const std::int32_t pages = root ? root->GetSize().height / MkPGTMgr::GetPageLength() + 1 : 1;
  if (state.range(1) != 0)
    while (scene.editor->GetViewPage() < pages / 2) scene.editor->Machine(MkCmd::kPgtDown);
  const std::int32_t from = scene.editor->GetViewPage();
  double next = 0;
  double previous = 0;
  for (auto _ : state) {
    next += PressMilliseconds(*scene.editor, MkCmd::kPgtDown);
    previous += PressMilliseconds(*scene.editor, MkCmd::kPgtUp);
  }
  ReportPresses(state, next, previous, from, pages);
  MkPGTMgr::Reset();
}
BENCHMARK(BM_TurnPage)->Apply(PageTurns);

// What the posted commands of an open or a press leave to do, done.
void Settle() {
  vsimulate::Idle();
  for (int i = 0; i < 5 && !veventQueue::Main().IsEmpty(); ++i) veventQueue::Main().Drain();
  vsimulate::Idle();
}

// The editor's application, made once for the program: documents open and close in it.
MkVAREKApp* Editor() {
  static MkOwner<MkVAREKApp, MkEnd::Delete> application = [] {
    auto made = MkMake<MkVAREKApp, MkEnd::Delete>();
    MkVAREKApp::SetInstance(made.get());
    made->StartUp();
    made->CreateManagers();
    made->GetMainWindow()->Open();
    Settle();
    return made;
  }();
  return application.get();
}

// range(0): the book's MB; range(1): 0 from the first page, 1 from the middle one.
void BM_TurnPageDocBook(benchmark::State& state) {
  const std::string dtd = bench::MaterialDocBookDTD();
  if (dtd.empty()) {
    state.SkipWithError("DocBook XML 4.5 is not installed where the build looks for its test material");
    return;
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_paging-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path, std::ios::binary) << bench::GeneratedDocBook(state.range(0) * bench::kMegabyte, dtd);
  MkVAREKApp* application = Editor();
  auto* document = dynamic_cast<MkMultiFileDoc*>(application->OpenByName(path.string()));
  std::filesystem::remove(path);
  MkEditMgrVCtrl* editor = document ? document->GetEditManager() : nullptr;
  if (!editor) {
    state.SkipWithError("the book did not open");
    return;
  }
  Settle();
  MkVControl* root = editor->GetRootView();
  const std::int32_t pages = root ? root->GetSize().height / MkPGTMgr::GetPageLength() + 1 : 1;
  if (state.range(1) != 0)
    while (editor->GetViewPage() < pages / 2) editor->Machine(MkCmd::kPgtDown);
  Settle();
  const std::int32_t from = editor->GetViewPage();
  double next = 0;
  double previous = 0;
  for (auto _ : state) {
    next += PressMilliseconds(*editor, MkCmd::kPgtDown);
    Settle();
    previous += PressMilliseconds(*editor, MkCmd::kPgtUp);
    Settle();
  }
  ReportPresses(state, next, previous, from, pages);
  // Closed unsaved: a markup file reads as changed until it is saved in the own format.
  for (MkFileRef* reference : document->GetFileRefs())
    if (MkMultiFile* file = reference ? reference->GetFile() : nullptr) file->NotifySaved();
  application->CloseAll();
  Settle();
}
BENCHMARK(BM_TurnPageDocBook)->Apply(PageTurns);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
