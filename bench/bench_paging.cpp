// One paging pass over a million items of 20 units each, in layout order, as the refresh of a
// very long editing view runs it: each item's document rectangle mapped to its page, shown on the
// middle page, the rest given the empty rectangle. The target is the whole pass within one frame
// (16 ms); the figure printed is the cost per item.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "kit/core/vrect.h"
#include "views/MkPGTMgr.h"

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
  state.counters["per item"] = benchmark::Counter(
      static_cast<double>(kItems), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["shown items"] = static_cast<double>(placed / state.iterations());
  MkPGTMgr::Reset();
}
BENCHMARK(BM_PagingPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
