// The unit views of generated documents of 1 and 10 MB of text: building every view and laying
// the whole view out with its paging pass, as a document's first showing does; and a refresh
// after one structural edit (a paragraph inserted into, or removed from, a section in the middle),
// as the edit manager runs it: the nearest view rebuilt, the whole view laid out and paged again.
// Targets: the refresh within one frame (16 ms) at 1 MB and ten frames at 10 MB, the time per
// unit at 10 MB within 1.5 times that at 1 MB. Peak memory (resident) is printed in MB.
#include <benchmark/benchmark.h>

#include "bench/BenchViewsScene.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/gui/vapplication.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"

namespace {

using bench::PeakMegabytes;
using bench::ViewsScene;

void Report(benchmark::State& state, const ViewsScene& scene) {
  state.counters["units"] = static_cast<double>(scene.units);
  state.counters["per unit"] = benchmark::Counter(static_cast<double>(scene.units),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["peak MB"] = PeakMegabytes();
}

void BM_BuildAndLayOutViews(benchmark::State& state) {
  MkPGTMgr::Reset();
  ViewsScene scene(state.range(0));
  for (auto _ : state) {
    scene.BuildAndLayOut();
    state.PauseTiming();
    scene.DropViews();
    state.ResumeTiming();
  }
  Report(state, scene);
  MkPGTMgr::Reset();
}
BENCHMARK(BM_BuildAndLayOutViews)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RefreshAfterOneStructuralEdit(benchmark::State& state) {
  MkPGTMgr::Reset();
  ViewsScene scene(state.range(0));
  scene.BuildAndLayOut();
  MkDataDSU* section = scene.MiddleSection();
  auto* sectionView = vcast<MkDSUVCtrl>(section->FindView(scene.editor.get()));
  MkDataDSU* inserted = nullptr;
  for (auto _ : state) {
    if (inserted) {
      inserted->DetachFromParent();
      inserted->DeleteTree(0);
      inserted = nullptr;
    } else {
      state.PauseTiming();
      MkDataDSU* made = scene.NewParagraph();
      state.ResumeTiming();
      section->InsertChildAt(2, made);
      inserted = made;
    }
    sectionView->BuildFromModel();
    scene.editor->Refresh();
  }
  Report(state, scene);
  MkPGTMgr::Reset();
}
BENCHMARK(BM_RefreshAfterOneStructuralEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
