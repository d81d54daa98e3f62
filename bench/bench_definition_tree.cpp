// Element-definition trees over a chain of elements, each containing the next: the exception
// sets of the deepest node (which grow linearly with the depth), and the full expansion of the
// chain, which gathers them and names a display group at every level. The expansions print the
// time per node: it should not grow with the depth.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/tree/MkContentCodes.h"

namespace {

// c0 (c1 (c2 ...)) of `depth` elements, c0 including x and the middle one excluding it. The tree
// goes before the element set.
struct Chain {
  explicit Chain(int depth) {
    info.Init();
    MkElement* x = set.NewNamedElement(new MkHandle("x"));
    x->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
    for (int i = 0; i < depth; ++i) {
      MkElement* element = set.NewNamedElement(new MkHandle("c" + std::to_string(i)));
      element->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
      elements.push_back(element);
    }
    for (int i = 0; i + 1 < depth; ++i) elements[i]->AddContentToken(MkOccurrence::kOnce, elements[i + 1]->GetElementId());
    elements.front()->AddInclusion(x->GetElementId());
    elements[depth / 2]->AddExclusion(x->GetElementId());
  }
  ~Chain() { delete tree; }

  MkEddData* Build(std::int32_t deep) {
    delete tree;
    tree = new MkEddTree(nullptr, nullptr);
    tree->CreateRoot(elements.front(), &set, &info, deep);
    return vcast<MkEddData>(tree->GetRoot());
  }

  MkExceptionSet set;
  MkEddInfo info;
  std::vector<MkElement*> elements;
  MkEddTree* tree = nullptr;
};

// The nodes built below `node`, the group nodes and their members included.
std::int64_t CountNodes(MkEddData* node) {
  if (!node) return 0;
  std::int64_t count = 1 + CountNodes(node->GetInclusionGroup()) + CountNodes(node->GetExclusionGroup());
  for (std::int32_t p = 1, n = node->ChildCount(); p <= n; ++p)
    count += CountNodes(vcast<MkEddData>(node->ChildAt(p)));
  return count;
}

void ReportPerNode(benchmark::State& state, std::int64_t nodes) {
  state.SetComplexityN(state.range(0));
  state.counters["nodes"] = double(nodes);
  // Seconds per node, shown with an SI prefix (u for microseconds).
  state.counters["time_per_node"] = benchmark::Counter(
      double(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExceptionSetsOfTheDeepestNode(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)));
  MkNode* node = chain.Build(1);
  while (node->ChildCount() > 0) node = node->FirstChild();
  auto* deepest = vcast<MkEddData>(node);
  for (auto _ : state) {
    MkIList* excluded = deepest->ExcludedIds();
    MkIList* included = deepest->IncludedIds();
    benchmark::DoNotOptimize(excluded);
    benchmark::DoNotOptimize(included);
    MkIList::DeleteList(excluded);
    MkIList::DeleteList(included);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExceptionSetsOfTheDeepestNode)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

// The display groups were made by an earlier expansion: each is found again by its name.
void BM_FullExpansionOfTheChain(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(chain.Build(1));
  ReportPerNode(state, CountNodes(chain.Build(1)));
}

// A fresh element set each time: every display group is made.
void BM_FirstFullExpansionOfTheChain(benchmark::State& state) {
  std::int64_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto chain = std::make_unique<Chain>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(chain->Build(1));
    state.PauseTiming();
    nodes = CountNodes(vcast<MkEddData>(chain->tree->GetRoot()));
    chain.reset();
    state.ResumeTiming();
  }
  ReportPerNode(state, nodes);
}

void Depths(benchmark::internal::Benchmark* b) {
  for (int depth : {10, 100, 200, 500, 1000}) b->Arg(depth);
  b->Complexity();
}
BENCHMARK(BM_FullExpansionOfTheChain)->Apply(Depths);
BENCHMARK(BM_FirstFullExpansionOfTheChain)->Apply(Depths);

}  // namespace

BENCHMARK_MAIN();
