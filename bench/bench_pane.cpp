// A pane of 100,000 text items: laying them out (measuring and placing
// each), painting the shown part at the top, the middle and the end, and
// hitting items with the pointer. The pane files its items by bands of
// height, so a paint or a hit costs what the few items there cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vtextitem.h"

namespace {

constexpr int kItems = 100000;
constexpr int kItemHeight = 18;
constexpr int kWidth = 600;

struct Scene {
  vdialog window;
  vpane* pane = nullptr;
  std::vector<std::unique_ptr<vtextitem>> items;
};

// Makes the items and lays them out top to bottom, as an editing view does.
void LayOut(Scene& scene) {
  int height = kItems * kItemHeight;
  scene.pane->SetBounds({0, 0, kWidth, height});
  int y = 0;
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_unique<vtextitem>();
    item->Init();
    item->SetAcceptsTyping(false);
    item->SetText("Text item number " + std::to_string(i) + " of the pane");
    vsize size = item->GetPreferredSize();
    // Kit rectangles count y up from the bottom of the content.
    item->SetBounds({0, height - y - size.height, std::min(size.width, kWidth), size.height});
    y += kItemHeight;
    scene.pane->AppendItem(item.get());
    scene.items.push_back(std::move(item));
  }
}

Scene& Shared() {
  static Scene* scene = [] {
    auto* made = new Scene();
    made->window.Init();
    auto pane = std::make_unique<vpane>();
    pane->Init();
    made->pane = pane.get();
    made->window.AppendItem(std::move(pane));
    made->window.SetSize({kWidth + 40, 640});
    made->window.Open();
    LayOut(*made);
    vapplication::Current()->ProcessEvents();
    return made;
  }();
  return *scene;
}

void BM_LayOut(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    scene.pane = new vpane();
    scene.pane->Init();
    LayOut(scene);
    benchmark::DoNotOptimize(scene.items.data());
    state.PauseTiming();
    for (auto& item : scene.items) scene.pane->RemoveItem(item.get());
    delete scene.pane;
    scene.items.clear();
    state.ResumeTiming();
  }
  state.counters["items"] = kItems;
  state.counters["items/s"] = benchmark::Counter(kItems, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond);

void BM_PaintShownPart(benchmark::State& state) {
  Scene& scene = Shared();
  int height = kItems * kItemHeight;
  // 0: the top of the content, 1: its middle, 2: its end.
  int top = static_cast<int>(state.range(0)) * (height - 600) / 2;
  scene.pane->ScrollTo({0, height - top - 600, kWidth, 600});
  for (auto _ : state) scene.pane->RedrawNow();
  vrect shown = scene.pane->GetVisibleRect();
  state.counters["items drawn"] = static_cast<double>(scene.pane->ItemsIn(shown).size());
}
BENCHMARK(BM_PaintShownPart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Scene& scene = Shared();
  int height = kItems * kItemHeight;
  std::int32_t y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.pane->ItemAt({10, y}));
    y = (y + 7919) % height;
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
