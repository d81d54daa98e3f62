// A character typed into a text chunk over a text of 1 and 10 MB, with and without a new line,
// the chunk's new height measured as typing measures it. The target is one frame (16 ms) at
// 10 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataText.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "kit/gui/vapplication.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// Paragraph-sized lines of words, to `bytes`.
std::string TypingBenchText(long bytes) {
  const std::string line = "The engine can arrange and combine its numerical quantities exactly as if they were letters. ";
  std::string text;
  text.reserve(bytes + line.size());
  int n = 0;
  while (static_cast<long>(text.size()) < bytes) {
    text += line;
    if (++n % 8 == 0) text += '\r';
  }
  return text;
}

void TypeInto(benchmark::State& state, bool newLine) {
  const long bytes = state.range(0) * 1024 * 1024;
  auto text = MkMake<MkDataText>(nullptr, 0);
  text->GetKitText()->Replace(0, 0, TypingBenchText(bytes));
  auto control = MkMake<MkTextVCtrl>();
  auto chunk = MkMake<MkTextChunk>();
  chunk->Setup(control.get(), text.get());
  chunk->SetEditable(true);
  chunk->SetLayoutWidth(560);
  chunk->SelectRange(bytes / 2, bytes / 2);
  // The first layout of the whole text is the opening's cost, not the typing's.
  benchmark::DoNotOptimize(chunk->TextHeight());
  const vkeystroke key = newLine ? vkeystroke{vkey::kReturn, vkey::kShift, {}} : vkeystroke{'x', 0, "x"};
  for (auto _ : state) {
    chunk->HandleKey(key);
    benchmark::DoNotOptimize(chunk->TextHeight());
  }
  state.counters["MB"] = static_cast<double>(state.range(0));
}

void BM_TypeCharacter(benchmark::State& state) { TypeInto(state, false); }
void BM_TypeNewLine(benchmark::State& state) { TypeInto(state, true); }
BENCHMARK(BM_TypeCharacter)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeNewLine)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
