// Writing and reading a tree of a million small persistent objects through a file stream:
// throughput of the object stream and the time per object.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/base/MkData.h"
#include "foundation/base/MkFileStream.h"
#include "kit/core/vfile.h"

namespace {

// 1 root, 1000 nodes under it, 999 under each of those: 1,000,001 nodes of 10 bytes each.
constexpr int kFanOut = 1000;
constexpr int kLeaves = 999;
// The product is widened to 64 bits before multiplying: 1 + 1000 + 999,000 = 1,000,001.
constexpr std::int64_t kObjects = 1 + kFanOut + std::int64_t(kFanOut) * kLeaves;

// The caller gets the whole tree through its root and frees it with DeleteTree on that root.
MkData* BuildTree() {
  auto* root = new MkData(nullptr, nullptr);
  for (int i = 0; i < kFanOut; ++i) {
    auto* inner = new MkData(root, nullptr);
    root->AppendChild(inner);
    for (int j = 0; j < kLeaves; ++j) inner->AppendChild(new MkData(inner, nullptr));
  }
  return root;
}

// The process id in the name keeps two runs at the same time from overwriting each other's file.
std::string BenchPath() {
  return (std::filesystem::temp_directory_path() /
          ("varek-bench-stream-" + std::to_string(::getpid()) + ".vko"))
      .string();
}

// Takes the size of one pass, not a total, and multiplies it by the iterations. The object count
// is likewise per pass, scaled by the counter's flags.
void Report(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["objects"] = double(kObjects);
  // Seconds per object, shown with an SI prefix (n for nanoseconds).
  state.counters["time_per_object"] =
      benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// The tree is built once, outside the timing; opening and closing the file count as part of each
// write.
void BM_WriteTree(benchmark::State& state) {
  MkData* root = BuildTree();
  std::string path = BenchPath();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    vfile file = vfile::OpenForWrite(path);
    MkFileStream stream(&file);
    stream.WriteObject(root);
    // The size is taken while the file is still open, and the last pass stands for the others in
    // the report.
    bytes = file.Size();
    file.Close();
  }
  Report(state, bytes);
  root->DeleteTree(0);
  std::filesystem::remove(path);
}

void BM_ReadTree(benchmark::State& state) {
  std::string path = BenchPath();
  {
    // The input is written before the timing starts, and the block ends the life of the writing
    // stream and file before the loop opens the same path.
    MkData* root = BuildTree();
    vfile file = vfile::OpenForWrite(path);
    MkFileStream stream(&file);
    stream.WriteObject(root);
    file.Close();
    root->DeleteTree(0);
  }
  std::int64_t bytes = 0;
  for (auto _ : state) {
    vfile file = vfile::Open(path);
    MkFileStream stream(&file);
    bytes = stream.GetSize();
    MkBasicData* root = stream.ReadObject();
    // Checking and freeing a million nodes would swamp the cost of reading, so both are kept out
    // of the timing, as is the close.
    state.PauseTiming();
    if (!root || static_cast<MkData*>(root)->ChildCount() != kFanOut) state.SkipWithError("tree not read back");
    if (root) root->DeleteTree(0);
    file.Close();
    state.ResumeTiming();
  }
  Report(state, bytes);
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
