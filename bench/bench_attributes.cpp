// The attribute window rebuilt for a unit of 100 attributes, as at every move to another
// element: the old rows go, one row per attribute is made (its name and its value item, a
// typed field, a read-only one or a choice) and the rows are laid out. It should stay within
// one frame (16 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkAttributeDialogs.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "views/MkAttInstVC.h"

namespace {

constexpr int kAttributes = 100;

// The window: a pane of a dialog, whose rows are the real ones.
class BenchAttributeWindow : public MkAttributeDialogs::Window {
 public:
  explicit BenchAttributeWindow(MkAttributeMgr* manager) : m_manager(manager) {
    m_window.Init();
    auto pane = std::make_unique<vpane>();
    pane->Init();
    pane->SetBounds({0, 0, 400, 600});
    m_pane = pane.get();
    m_window.AppendItem(std::move(pane));
    m_window.SetSize({420, 640});
    m_window.Open();
  }
  MkVControl* NewValueView(MkAttInst* instance) override {
    auto row = MkMake<MkAttInstVC>();
    row->Setup(nullptr, instance, m_pane, m_manager);
    return row.release();  // the manager owns it
  }
  void SizeContent(std::int32_t width, std::int32_t height) override { m_pane->SetBounds({0, 0, width, height}); }
  void SetTitle(const MkHandle*) override {}
  void Show() override {}

 private:
  MkAttributeMgr* m_manager;
  vdialog m_window;
  vpane* m_pane;  // the window's
};

class BenchDialogs : public MkAttributeDialogs {
 public:
  Window* NewWindow(MkManager*, MkAttributeMgr* manager) override { return new BenchAttributeWindow(manager); }
};

// The definitions: typed, fixed and chosen values in turn.
class BenchAttributeMgr : public MkAttributeMgr {
 public:
  BenchAttributeMgr() : MkAttributeMgr(static_cast<MkAttListSet*>(nullptr)) {
    for (int i = 0; i < kAttributes; ++i) {
      const std::int16_t declared =
          i % 3 == 2 ? MkDeclaredValue::kNameGroup : (i % 3 == 1 ? MkDeclaredValue::kNmToken : MkDeclaredValue::kCData);
      const std::int16_t kind = i % 3 == 1 ? MkDefaultKind::kFixed : MkDefaultKind::kImplied;
      auto definition = MkAdopt(new MkAttDefinition(static_cast<std::uint16_t>(2000 + i),
                                                    new MkHandle("attribute" + std::to_string(i)), declared, kind,
                                                    new MkHandle("value" + std::to_string(i))));
      for (const char* name : {"low", "middle", "high"}) {
        MkHandle handle(name);
        definition->AddAllowedValue(&handle);
      }
      definitions[2000 + i] = std::move(definition);
    }
  }
  MkAttDefinition* AttributeByIndex(std::uint16_t index) override {
    auto found = definitions.find(index);
    return found == definitions.end() ? nullptr : found->second.get();
  }
  std::map<std::uint16_t, MkOwner<MkAttDefinition>> definitions;
};

void BM_AttributeWindowRebuilt(benchmark::State& state) {
  BenchDialogs dialogs;
  MkAttributeDialogs::Install(&dialogs);
  {
    BenchAttributeMgr manager;
    manager.EnsureAttributeWindow();
    auto unit = MkAdopt(new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr));
    auto instances = MkMake<MkList, MkEnd::WithObjects>();
    for (int i = 0; i < kAttributes; ++i)
      instances->Append(new MkAttInst(static_cast<std::uint16_t>(2000 + i),
                                      MkMake<MkHandle>(std::string_view(i % 3 == 2 ? "middle" : "text")),
                                      MkAttInst::kStateDefaulted));
    unit->SetAttributes(std::move(instances));
    for (auto _ : state) {
      manager.BuildValueViews(unit.get());
      manager.LayoutValueViews();
      benchmark::DoNotOptimize(manager.OwnedCount());
    }
    if (manager.OwnedCount() != kAttributes) state.SkipWithError("a row is missing");
    manager.BuildValueViews(nullptr);
    unit->DeleteAttributes();
  }
  MkAttributeDialogs::Install(nullptr);
  state.counters["attributes"] = kAttributes;
}
BENCHMARK(BM_AttributeWindowRebuilt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
