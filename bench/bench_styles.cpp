// Start-up with a style list of many user styles: each style is read, committed in name order
// and entered in the name index. The time per style at 10,000 styles should stay within twice
// that at 1,000 (the list is written in name order, so sorted insertion appends).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "views/MkStyleMgr.h"

namespace {

// A style list as the writer leaves it: text styles, then one table style in ten.
std::string StyleListOf(std::int64_t count) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("varek-bench-styles-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(count) + ".txt"))
          .string();
  std::ofstream out(path, std::ios::binary);
  char name[32];
  const std::int64_t tables = count / 10;
  for (std::int64_t i = 0; i < count - tables; ++i) {
    std::snprintf(name, sizeof name, "style%06lld", static_cast<long long>(i));
    out << "100,+++\r\n102," << 2000 + i << "\r\n101," << name << "\r\n103,family:helvetica-size:" << 8 + i % 10
        << "\r\n104," << i % 4 << "\r\n105," << i % 2 << "\r\n106,0\r\n107,0\r\n110," << 100 + i % 8
        << "\r\n108,0\r\n";
  }
  for (std::int64_t i = 0; i < tables; ++i) {
    std::snprintf(name, sizeof name, "table%06lld", static_cast<long long>(i));
    out << "120,+++\r\n102," << 2000 + count + i << "\r\n101," << name << "\r\n121,18\r\n122,90\r\n123,3\r\n124,303\r\n";
  }
  out << "9002,0\r\n9999,+++\r\n";
  return path;
}

void BM_StartUpWithStyleList(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const std::string path = StyleListOf(count);
  for (auto _ : state) {
    MkStyleMgr styles(23);
    styles.Init();
    styles.SetStyleListPath(path);
    styles.StartUp();
    benchmark::DoNotOptimize(styles.NameIndex());
    state.PauseTiming();
    if (styles.NameIndex()->Count() != count + 7) state.SkipWithError("a style was not loaded");
    styles.SetStyleListPath("/no/such/VkStyles.txt");  // no rewrite at the end
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  state.counters["styles"] = double(count);
  state.counters["per style"] = benchmark::Counter(double(count) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_StartUpWithStyleList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
