// Find and replace all through the edit manager over generated documents of 1 and 10 MB: a find
// from the start whose only hit ends the document, and a replace all of a word every text holds.
// Each reports its time per MB ("per_MB"); the target is at most 1.5 times as much per MB at
// 10 MB as at 1 MB. Run warm, the 1 MB document stays in the processor's caches from one run to
// the next and the 10 MB one does not; the "cold" rows sweep the caches before every run, as a
// find after other work meets the document, and compare the two sizes like with like.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MkExportMgr.h"
#include "app/MkSSMenuServer.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataText.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vapplication.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

constexpr const char* kFindBenchLine =
    "The engine can arrange and combine its numerical quantities exactly as if they were letters. ";
constexpr const char* kFindBenchLast = "the last words: Lovelace";

// The find dialog's texts without a dialog.
class FindBenchTexts : public MkExportMgr {
 public:
  MkHandle* GetFindText() override { return new MkHandle(find); }
  MkHandle* GetReplaceText() override { return new MkHandle(replacement); }
  std::string find;
  std::string replacement;
};

// Replace all says its count: nobody is there to read it.
class FindBenchQuiet : public vscriptedInteraction {
 public:
  void Message(const std::string&, const std::string&) override {}
};

// doc (para*), para #PCDATA; paras of about 1 KB of lines to `bytes`, the last one ending with
// the only "Lovelace".
class FindBenchDocument {
 public:
  explicit FindBenchDocument(long bytes) {
    m_model.Init();
    MkHandle paraName("para");
    MkHandle docName("doc");
    MkElement* para = m_model.FindOrAddElement(&paraName);
    para->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
    MkElement* doc = m_model.FindOrAddElement(&docName);
    doc->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
    doc->AddContentToken(MkOccurrence::kZeroOrMore, para->GetElementId());
    m_model.SetRootElement(doc);
    m_model.BuildTree();
    m_data.Init();
    m_data.SetDTDModel(&m_model);
    MkEddData* root = m_model.GetTreeRoot();
    auto* paraNode = vcast<MkEddData>(root->ChildAt(1));
    auto container = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, root);
    auto* top = new MkDataDSU(MkUnitKind::kElement, root, nullptr);
    std::string block;
    while (block.size() < 1000) block += kFindBenchLine;
    for (long made = 0; made < bytes; made += static_cast<long>(block.size())) {
      // Appended: placing by the model would look through every para made before.
      auto* unit = new MkDataDSU(MkUnitKind::kElement, paraNode, top);
      top->AppendUnit(unit);
      const bool last = made + static_cast<long>(block.size()) >= bytes;
      MkDataText* text = unit->FirstTextItem()->FirstTextData();
      text->SetText(std::make_unique<std::string>(last ? block + kFindBenchLast : block), nullptr, true,
                    false);
      if (!first) first = unit;
    }
    container->AddTopUnit(top);
    m_data.SetRootUnit(std::move(container));
    MkExportMgr::SetInstance(texts.get());
    editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, m_context.get(), nullptr, nullptr, &m_data);
    editor->Machine(MkEditCmd::kTakeFocus);
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  ~FindBenchDocument() {
    editor.reset();
    veventQueue::Main().Drain();
    MkExportMgr::SetInstance(nullptr);
    MkDataDSU* root = m_data.GetRootUnit();
    m_data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    m_data.SetDTDModel(nullptr);
  }
  FindBenchDocument(const FindBenchDocument&) = delete;
  FindBenchDocument& operator=(const FindBenchDocument&) = delete;

  MkOwner<FindBenchTexts> texts = MkMake<FindBenchTexts>();
  MkOwner<MkEditMgrVCtrl> editor;
  MkDataDSU* first = nullptr;

 private:
  FindBenchQuiet m_quiet;
  vscriptedInteraction::Scope m_scope{m_quiet};
  MkEddInfo m_model;
  MkDataDoc m_data;
  MkOwner<MkActiveContext> m_context = MkMake<MkActiveContext>();
};

// More than the processor's last-level cache holds.
constexpr std::size_t kSweepBytes = std::size_t{256} * 1024 * 1024;
// Runs of a cold row: each costs a sweep, so a fixed few.
constexpr int kColdRuns = 20;

// Writes every line of a buffer larger than the caches, so nothing of the document stays there.
void SweepCaches() {
  static std::vector<std::uint64_t> sweep(kSweepBytes / sizeof(std::uint64_t), 1);
  std::uint64_t sum = 0;
  for (auto& word : sweep) sum += ++word;
  benchmark::DoNotOptimize(sum);
}

// The time of one run per MB, in seconds.
void PerMB(benchmark::State& state) {
  state.counters["MB"] = static_cast<double>(state.range(0));
  state.counters["per_MB"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <bool cold>
void BM_FindTheLastWords(benchmark::State& state) {
  FindBenchDocument document(state.range(0) * 1024 * 1024);
  document.texts->find = "Lovelace";
  for (auto _ : state) {
    // Back at the start, which is not the find's own work.
    state.PauseTiming();
    document.editor->SetCurrent(document.first);
    if (cold) SweepCaches();
    state.ResumeTiming();
    document.editor->Machine(MkEditCmd::kFindDocument);
    if (document.editor->GetCurrentUnit() == document.first) state.SkipWithError("no hit");
  }
  PerMB(state);
}

template <bool cold>
void BM_ReplaceAll(benchmark::State& state) {
  FindBenchDocument document(state.range(0) * 1024 * 1024);
  document.editor->SetCurrent(document.first);
  // The same length back and forth, so every run replaces as much.
  bool forth = true;
  for (auto _ : state) {
    document.texts->find = forth ? "quantities" : "quantifies";
    document.texts->replacement = forth ? "quantifies" : "quantities";
    forth = !forth;
    if (cold) {
      state.PauseTiming();
      SweepCaches();
      state.ResumeTiming();
    }
    document.editor->Machine(MkEditCmd::kReplaceAllDocument);
  }
  PerMB(state);
}

BENCHMARK(BM_FindTheLastWords<false>)->Name("BM_FindTheLastWords")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll<false>)->Name("BM_ReplaceAll")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTheLastWords<true>)
    ->Name("BM_FindTheLastWords/cold")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll<true>)
    ->Name("BM_ReplaceAll/cold")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
