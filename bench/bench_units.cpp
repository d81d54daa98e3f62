// Making element units that carry an ID attribute: each new ID is checked against the IDs the
// document holds already, so the time per unit grows with the document; with the check paused,
// as a parse makes them, it does not.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"

namespace {

// doc (item*); item (#PCDATA) with id ID and two CDATA attributes.
struct Model {
  Model() {
    model.Init();
    MkHandle itemName("item");
    MkHandle docName("doc");
    MkElement* item = model.FindOrAddElement(&itemName);
    item->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
    MkElement* doc = model.FindOrAddElement(&docName);
    doc->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
    doc->AddContentToken(MkOccurrence::kZeroOrMore, item->GetElementId());
    auto* set = new MkAttListSet;
    set->Init();
    auto* list = new MkAttList;
    list->Init();
    list->AddAttribute(new MkAttDefinition(2000, new MkHandle("class"), MkDeclaredValue::kCData,
                                           MkDefaultKind::kImplied, new MkHandle("")));
    list->AddAttribute(new MkAttDefinition(2001, new MkHandle("lang"), MkDeclaredValue::kCData,
                                           MkDefaultKind::kValue, new MkHandle("en")));
    list->AddAttribute(new MkAttDefinition(2002, new MkHandle("id"), MkDeclaredValue::kId,
                                           MkDefaultKind::kImplied, nullptr));
    list->AddElement(item);
    item->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
    model.SetAttListSet(MkAdopt(set));
    model.SetRootElement(doc);
    model.BuildTree();
  }
  MkEddInfo model;
};

void MakeUnits(benchmark::State& state) {
  Model m;
  MkEddData* root = m.model.GetTreeRoot();
  auto* item = vcast<MkEddData>(root->ChildAt(1));
  const std::int64_t units = state.range(0);
  for (auto _ : state) {
    auto* doc = new MkDataDSU(MkUnitKind::kElement, root, nullptr);
    for (std::int64_t i = 0; i < units; ++i) doc->NewElementChildAtIndex(doc->ChildCount() + 1, item, 0);
    state.PauseTiming();
    doc->DeleteTree(0);
    state.ResumeTiming();
  }
  state.counters["units"] = double(units);
  state.counters["per unit"] = benchmark::Counter(double(units) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UnitsWithIds(benchmark::State& state) {
  MakeUnits(state);
}

// As a parse makes them: the check paused.
void BM_UnitsWithIdsPaused(benchmark::State& state) {
  MkDataDSU::IdCheckPause pause;
  MakeUnits(state);
}

BENCHMARK(BM_UnitsWithIds)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitsWithIdsPaused)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
