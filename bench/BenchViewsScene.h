// A generated document of sections of paragraphs, its views built by one edit manager in a pane
// of an open window, as the benchmarks of the views lay it out, edit and page it.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vpane.h"
#include "views/MkEditMgrVCtrl.h"

namespace bench {

constexpr int kViewsWidth = 600;
constexpr int kParagraphsPerSection = 20;
// About 200 bytes a paragraph.
constexpr const char* kViewsSentence =
    "The engine can arrange and combine its numerical quantities exactly as if they were letters or "
    "any other general symbols; and in fact it might bring out its results in algebraical notation. ";

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Gives the model doc (sec*), sec (title, p*), title and p #PCDATA, its definition tree built;
// answers the tree's root, whose child 1 is sec and sec's children 1 and 2 title and p.
inline MkEddData* BuildSectionsModel(MkEddInfo* model) {
  model->Init();
  auto element = [model](const char* name) {
    MkHandle handle(name);
    return model->FindOrAddElement(&handle);
  };
  MkElement* p = element("p");
  MkElement* title = element("title");
  MkElement* sec = element("sec");
  MkElement* doc = element("doc");
  p->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  title->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  sec->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
  sec->AddContentToken(MkOccurrence::kOnce, title->GetElementId());
  sec->AddContentToken(MkOccurrence::kZeroOrMore, p->GetElementId());
  doc->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
  doc->AddContentToken(MkOccurrence::kZeroOrMore, sec->GetElementId());
  model->SetRootElement(doc);
  model->BuildTree();
  return model->GetTreeRoot();
}

// doc (sec*), sec (title, p*), title and p #PCDATA; the views of one edit manager in a pane.
// An element of the definition at the end of `parent` (the tree's top when null), and a text at
// the end of an element: the pieces the benchmarks build their documents of.
inline MkDataDSU* SceneUnit(MkEddData* definition, MkDataDSU* parent) {
  auto* unit = new MkDataDSU(MkUnitKind::kElement, definition, parent);
  unit->DeleteChildren(0);
  if (parent) parent->AppendUnit(unit);
  return unit;
}
inline void SceneText(MkDataDSU* unit, const std::string& text) {
  auto* words = new MkDataCompound(nullptr, nullptr, 0);
  words->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  unit->AppendUnit(unit->NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(words)));
}

class ViewsScene {
 public:
  explicit ViewsScene(std::int64_t megabytes) {
    model = new MkEddInfo();
    MkEddData* docNode = BuildSectionsModel(model);
    secNode = vcast<MkEddData>(docNode->ChildAt(1));
    titleNode = vcast<MkEddData>(secNode->ChildAt(1));
    pNode = vcast<MkEddData>(secNode->ChildAt(2));

    data.Init();
    data.SetDTDModel(model);
    auto* top = SceneUnit(docNode, nullptr);
    const std::int64_t bytes = megabytes * 1024 * 1024;
    for (std::int64_t made = 0; made < bytes;) {
      MkDataDSU* section = SceneUnit(secNode, top);
      SceneText(SceneUnit(titleNode, section), "Section " + std::to_string(sections));
      for (int i = 0; i < kParagraphsPerSection && made < bytes; ++i) {
        SceneText(SceneUnit(pNode, section), kViewsSentence);
        made += static_cast<std::int64_t>(std::char_traits<char>::length(kViewsSentence));
        ++paragraphs;
      }
      ++sections;
    }
    data.SetRootUnit(MkAdopt(top));
    units = 1 + sections * 2 + paragraphs * 2;

    window.Init();
    auto made = std::make_unique<vpane>();
    made->Init();
    pane = made.get();
    window.AppendItem(std::move(made));
    window.SetSize({kViewsWidth + 40, 640});
    window.Open();
    editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    editor->SetIdentity(nullptr, pane, nullptr);
  }
  ~ViewsScene() {
    editor.reset();
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    data.SetDTDModel(nullptr);
    delete model;
    window.Close();
  }

  void BuildAndLayOut() {
    editor->MakeRootViews();
    editor->Refresh();
  }
  void DropViews() {
    if (MkVControl* view = editor->GetRootView()) view->DeleteSelf();
  }
  MkDataDSU* MiddleSection() { return vcast<MkDataDSU>(data.GetRootUnit()->ChildAt(sections / 2 + 1)); }
  MkDataDSU* NewParagraph() {
    MkDataDSU* unit = SceneUnit(pNode, nullptr);
    SceneText(unit, kViewsSentence);
    return unit;
  }

  MkEddInfo* model = nullptr;
  MkEddData* secNode = nullptr;
  MkEddData* titleNode = nullptr;
  MkEddData* pNode = nullptr;
  MkDataDoc data;
  vdialog window;
  vpane* pane = nullptr;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<MkEditMgrVCtrl> editor;
  std::int64_t sections = 0;
  std::int64_t paragraphs = 0;
  std::int64_t units = 0;
};

}  // namespace bench
