// Element-definition trees over a chain of elements, each containing the next: the exception
// sets of the deepest node (which grow linearly with the depth), and the full expansion of the
// chain, which gathers them at every level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/MkHandle.h"
#include "foundation/MkIList.h"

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

void BM_FullExpansionOfTheChain(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(chain.Build(1));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FullExpansionOfTheChain)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
