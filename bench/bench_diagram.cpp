// The definition window's diagram over a generated DTD of 500 elements (and DocBook 4.5's, when
// the test material is installed), opened three levels deep: one box opened or closed with the
// relayout of the whole diagram that follows, which should take less than a frame (16 ms). The
// figures print the boxes laid out and whether the step stays within the frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/files/MkFileTypes.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vresource.h"
#include "kit/gui/vfont.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "views/MkClump.h"
#include "views/MkDiagramCodes.h"

#ifndef VAREK_TEST_MATERIAL
// Where the tests look when the build names no folder.
#define VAREK_TEST_MATERIAL "/usr/share"
#endif
#include "tests/parser/TestMaterialSupport.h"

namespace {

constexpr double kFrameMilliseconds = 16.0;
constexpr int kGeneratedElements = 500;
constexpr int kLevels = 3;

// e0 .. e499: element i holds, in a sequence, e(5i+1) .. e(5i+4) and a repeatable choice of
// e(5i+5) and e(5i+6) (numbers past the last wrap round); the last fifth hold text.
struct GeneratedModel {
  GeneratedModel() {
    model = new MkEddInfo;
    model->Init();
    std::vector<MkElement*> elements;
    for (int i = 0; i < kGeneratedElements; ++i) {
      MkHandle name("e" + std::to_string(i));
      elements.push_back(model->FindOrAddElement(&name));
    }
    for (int i = 0; i < kGeneratedElements; ++i) {
      MkElement* element = elements[i];
      if (i >= kGeneratedElements * 4 / 5) {
        element->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
        continue;
      }
      element->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
      auto at = [&](int k) { return elements[(5 * i + k) % kGeneratedElements]; };
      for (int k = 1; k <= 4; ++k) element->AddContentToken(MkOccurrence::kOnce, at(k)->GetElementId());
      MkElement* choice = model->GetElementSet()->NewAnonymousElement();
      choice->SetGroupModel(MkConnector::kChoice, MkContentType::kModelGroup);
      choice->AddContentToken(MkOccurrence::kOnce, at(5)->GetElementId());
      choice->AddContentToken(MkOccurrence::kOptional, at(6)->GetElementId());
      element->AddContentToken(MkOccurrence::kZeroOrMore, choice->GetElementId());
    }
    model->SetRootElement(elements.front());
    model->BuildTree();
    manager.SetEddInfo(model);
  }
  ~GeneratedModel() {
    manager.SetEddInfo(nullptr);
    delete model;
  }
  MkEddInfo* model;
  MkEddMgr manager{nullptr};
};

// DocBook 4.5's model, read through a small document that names the DTD by its path.
struct DocBookModel {
  DocBookModel() {
    const std::string dtd = testmaterial::PathOf(testmaterial::kDocBook45);
    if (!std::filesystem::exists(dtd)) return;
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
    grammars = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(grammars.get());
    path = (std::filesystem::temp_directory_path() / "varek-bench-diagram.xml").string();
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\n<!DOCTYPE book SYSTEM \"" << dtd
                                          << "\">\n<book><title>T</title><chapter><title>C</title><para>p</para>"
                                             "</chapter></book>\n";
    file = MkMultiFile::NewFileForType(MkFileType::CodeForTag(MkFileType::TagForName(path)));
    if (!file) return;
    file->SetFileSpec(path);
    try {
      file->Load();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s not read: %s\n", dtd.c_str(), e.what());
      return;
    }
    auto* editor = vcast<MkEditorFile>(file);
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    model = document ? document->GetDTDModel() : nullptr;
    if (model) manager.SetEddInfo(model);
  }
  ~DocBookModel() {
    manager.SetEddInfo(nullptr);
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove(path, ignored);
  }
  MkOwner<MkSyntaxInfoMgr> grammars;
  std::string path;
  MkMultiFile* file = nullptr;  // lives as long as the process: the model is the document's
  MkEddInfo* model = nullptr;
  MkEddMgr manager{nullptr};
};

// The root's box built and opened, then every box down to `levels` below the root.
void OpenLevels(MkClump* clump, int levels) {
  if (levels <= 0) return;
  clump->Expand();
  for (std::int32_t p = 1; MkClump* child = clump->ChildView(p); ++p) OpenLevels(child, levels - 1);
  if (MkClump* inclusion = clump->GetInclusionClump()) OpenLevels(inclusion, levels - 1);
}

std::int64_t CountShown(MkClump* clump) {
  if (!clump || clump->GetState() == MkDiagramState::kHidden) return 0;
  std::int64_t count = 1;
  for (std::int32_t p = 1; MkClump* child = clump->ChildView(p); ++p) count += CountShown(child);
  return count + CountShown(clump->GetInclusionClump()) + CountShown(clump->GetExclusionClump());
}

// Closes and opens again the box `child` of the root (its subtree shown three levels deep), each
// with the relayout of the whole diagram; one iteration is two steps.
void MeasureToggles(benchmark::State& state, MkEddData* root, MkEddMgr* manager) {
  if (!root) {
    state.SkipWithError("no model");
    return;
  }
  vfont::SetFixedMetrics(true);
  vcontainer container;
  container.Init();
  {
    auto diagram = MkMake<MkClump>();
    diagram->Setup(nullptr, 0, root, &container, nullptr, manager);
    diagram->Machine(MkDiagramCmd::kBuildViews);
    OpenLevels(diagram.get(), kLevels);
    diagram->Relayout();
    MkClump* box = diagram->ChildView(1) ? diagram->ChildView(1) : diagram.get();
    const std::int64_t shown = CountShown(diagram.get());
    for (auto _ : state) {
      box->Machine(MkEddCmd::kCollapse);
      box->Machine(MkEddCmd::kExpand);
    }
    // The first level below the box opened again; the deeper ones stay closed as they were left.
    OpenLevels(box, kLevels - 1);
    diagram->Relayout();
    state.counters["boxes_shown"] = double(shown);
    state.counters["items"] = double(container.Items().size());
    // Seconds per step, shown with an SI prefix (m for milliseconds).
    state.counters["time_per_step"] =
        benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["frame_ms"] = kFrameMilliseconds;
  }
  vfont::SetFixedMetrics(false);
}

void BM_OpenOrCloseInTheGeneratedDiagram(benchmark::State& state) {
  GeneratedModel generated;
  MeasureToggles(state, generated.model->GetTreeRoot(), &generated.manager);
}
BENCHMARK(BM_OpenOrCloseInTheGeneratedDiagram)->Unit(benchmark::kMillisecond);

void BM_OpenOrCloseInDocBooksDiagram(benchmark::State& state) {
  static DocBookModel docbook;
  if (!docbook.model) {
    state.SkipWithError("no DocBook 4.5 DTD in the test material");
    return;
  }
  MeasureToggles(state, docbook.model->GetTreeRoot(), &docbook.manager);
}
BENCHMARK(BM_OpenOrCloseInDocBooksDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
