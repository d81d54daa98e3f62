// Structural edits of generated documents of 1 and 10 MB of text, through the edit manager's
// commands as the menus and keys give them, each with the refresh it runs: a section inserted
// from the Elements menu, and cut, paste and undo of a section of 1,000 descendants in the middle
// of the document. Targets: one frame (16 ms) an edit at 1 MB, ten frames at 10 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/MkExportMgr.h"
#include "bench/BenchViewsScene.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vevent.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/base/MkCommands.h"

namespace {

constexpr int kEditWidth = 600;
constexpr int kEditParagraphsPerSection = 20;
// A title and 499 paragraphs, each with its text: 1,000 units below the section.
constexpr int kEditBigSectionParagraphs = 499;
// About 200 bytes a paragraph.
constexpr const char* kEditSentence =
    "The engine can arrange and combine its numerical quantities exactly as if they were letters or "
    "any other general symbols; and in fact it might bring out its results in algebraical notation. ";

void EditDrain() {
  while (veventQueue::Main().Drain() > 0) {
  }
}

// doc (sec*), sec (title, p*), title and p #PCDATA; one edit manager's views in a pane, the
// position on the big section in the middle.
class EditScene {
 public:
  explicit EditScene(std::int64_t megabytes) {
    model = new MkEddInfo();
    MkEddData* docNode = bench::BuildSectionsModel(model);
    secNode = vcast<MkEddData>(docNode->ChildAt(1));
    MkEddData* titleNode = vcast<MkEddData>(secNode->ChildAt(1));
    MkEddData* pNode = vcast<MkEddData>(secNode->ChildAt(2));

    data.Init();
    data.SetDTDModel(model);
    auto* top = bench::SceneUnit(docNode, nullptr);
    const std::int64_t bytes = megabytes * 1024 * 1024;
    const std::int64_t sentence = static_cast<std::int64_t>(std::char_traits<char>::length(kEditSentence));
    const std::int64_t middle = bytes / 2;
    for (std::int64_t made = 0; made < bytes;) {
      const bool big = !bigSection && made >= middle;
      MkDataDSU* section = bench::SceneUnit(secNode, top);
      bench::SceneText(bench::SceneUnit(titleNode, section), "Section " + std::to_string(sections));
      const int count = big ? kEditBigSectionParagraphs : kEditParagraphsPerSection;
      for (int i = 0; i < count; ++i) {
        bench::SceneText(bench::SceneUnit(pNode, section), kEditSentence);
        made += sentence;
      }
      if (big) bigSection = section;
      ++sections;
    }
    data.SetRootUnit(MkAdopt(top));

    window.Init();
    auto pane = std::make_unique<vpane>();
    pane->Init();
    vpane* shown = pane.get();
    window.AppendItem(std::move(pane));
    window.SetSize({kEditWidth + 40, 640});
    window.Open();
    MkExportMgr::SetInstance(exports.get());
    editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    editor->SetIdentity(nullptr, shown, nullptr);
    editor->MakeRootViews();
    editor->Refresh();
    editor->SetCurrent(bigSection);
    EditDrain();
  }
  ~EditScene() {
    editor.reset();
    EditDrain();
    MkExportMgr::SetInstance(nullptr);
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    data.SetDTDModel(nullptr);
    delete model;
    window.Close();
  }

  void Run(std::int32_t command) {
    editor->Machine(command);
    EditDrain();
  }
  void Insert() {
    editor->Machine(MkCmd::kElementsList2, MkMake<MkMachineData>(static_cast<vinstance*>(secNode)));
    EditDrain();
  }

  MkEddInfo* model = nullptr;
  MkEddData* secNode = nullptr;
  MkDataDSU* bigSection = nullptr;
  MkDataDoc data;
  vdialog window;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<MkExportMgr> exports = MkMake<MkExportMgr>();
  MkOwner<MkEditMgrVCtrl> editor;
  std::int64_t sections = 0;
};

// A section of its own after the big one, from the Elements menu; undone between.
void BM_InsertElement(benchmark::State& state) {
  MkPGTMgr::Reset();
  EditScene scene(state.range(0));
  for (auto _ : state) {
    scene.Insert();
    state.PauseTiming();
    scene.Run(MkEditCmd::kUndo);
    state.ResumeTiming();
  }
  MkPGTMgr::Reset();
}
BENCHMARK(BM_InsertElement)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The big section cut; put back by Undo between.
void BM_CutElement(benchmark::State& state) {
  MkPGTMgr::Reset();
  EditScene scene(state.range(0));
  for (auto _ : state) {
    scene.Run(MkEditCmd::kCutUnit);
    state.PauseTiming();
    scene.Run(MkEditCmd::kUndo);
    state.ResumeTiming();
  }
  MkPGTMgr::Reset();
}
BENCHMARK(BM_CutElement)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A copy of the big section pasted after it; removed by Undo between.
void BM_PasteElement(benchmark::State& state) {
  MkPGTMgr::Reset();
  EditScene scene(state.range(0));
  scene.Run(MkEditCmd::kCopyUnit);
  for (auto _ : state) {
    scene.Run(MkEditCmd::kPasteUnit);
    state.PauseTiming();
    scene.Run(MkEditCmd::kUndo);
    state.ResumeTiming();
  }
  MkPGTMgr::Reset();
}
BENCHMARK(BM_PasteElement)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Undo of the cut: the big section inserted again where it stood.
void BM_UndoCut(benchmark::State& state) {
  MkPGTMgr::Reset();
  EditScene scene(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    scene.Run(MkEditCmd::kCutUnit);
    state.ResumeTiming();
    scene.Run(MkEditCmd::kUndo);
  }
  MkPGTMgr::Reset();
}
BENCHMARK(BM_UndoCut)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  vapplication::StartHeadless(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
