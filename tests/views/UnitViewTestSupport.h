// Unit views over small trees of a small DTD, made for an edit manager with a pane container
// of its own (no window), for the tests of the controller tree, the clumps and the layout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"

// doc (sec*); sec (title, p*); title #PCDATA; p (#PCDATA | em | br)*; em #PCDATA; br EMPTY;
// tbl (c1, c2, c3, ft, c5*) of #PCDATA cells.
class UnitViewTest : public ::testing::Test {
 protected:
  UnitViewTest() {
    vfont::SetFixedMetrics(true);  // no screen: the markers measure their texts by fixed metrics
    veventQueue::Main().Drain();
    em = m.Element("em");
    br = m.Element("br", MkContentType::kEmpty);
    p = m.Element("p", MkContentType::kMixed, MkConnector::kChoice, {Star(em), Star(br)});
    title = m.Element("title");
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence, {Plus(title), Star(p)});
    MkElement* c1 = m.Element("c1");
    MkElement* c2 = m.Element("c2");
    MkElement* c3 = m.Element("c3");
    MkElement* ft = m.Element("ft");
    MkElement* c5 = m.Element("c5");
    tbl = m.Element("tbl", MkContentType::kModelGroup, MkConnector::kSequence,
                    {Plus(c1), Plus(c2), Plus(c3), Plus(ft), Star(c5)});
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(sec), Star(tbl)});
    root = m.Build(doc);
    data.Init();
    data.SetDTDModel(m.model);
    container.Init();
    container.SetBounds({0, 0, 600, 400});
    editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, context.get(), nullptr, &m.manager, &data);
    editor->SetIdentity(nullptr, &container, nullptr);
    MkChooserVCtrl* chooser = editor->GetChooser();
    chooser->SetIdentity(nullptr, &container, nullptr);
    chooser->MakeClumps();
    walker.reset(MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, editor.get()}));
    editor->SetWalker(walker.get());
  }
  ~UnitViewTest() override {
    // A tree deletion leaves the views alive: they go first, while their edit manager is here.
    if (rootView) rootView->DeleteSelf();
    tree.reset();
    walker.reset();  // it names the edit manager as its owner
    editor.reset();
    veventQueue::Main().Drain();
    data.SetDTDModel(nullptr);
    container.Destroy();
    vfont::SetFixedMetrics(false);
  }

  // The tree spelled as the unit builder spells it, with its views.
  MkDSUVCtrl* Views(std::string_view spelled) {
    tree = std::make_unique<UnitTree>(UnitBuilder::Build(root, spelled));
    if (!tree->root) return nullptr;
    rootView = vcast<MkDSUVCtrl>(tree->root->CreateViewController(0, 0, &container, nullptr, editor.get()));
    return rootView;
  }
  void ShowTags(MkDSUVCtrl* view) {
    editor->ToggleShowTags();
    view->ReapplyStateTree();
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* em = nullptr;
  MkElement* br = nullptr;
  MkElement* p = nullptr;
  MkElement* title = nullptr;
  MkElement* sec = nullptr;
  MkElement* tbl = nullptr;
  MkElement* doc = nullptr;
  MkEddData* root = nullptr;
  MkDataDoc data;
  vcontainer container;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<MkEditMgrVCtrl> editor;
  MkOwner<MkVControl> walker;
  std::unique_ptr<UnitTree> tree;
  MkDSUVCtrl* rootView = nullptr;
};

// The controller tree spelled like the unit tree it shows: names, '…' for texts, '&', '-'.
inline std::string Mirror(MkVControl* control) {
  auto* view = vcast<MkDSUVCtrl>(control);
  MkDataDSU* unit = view ? view->GetUnit() : nullptr;
  if (!unit) return "?";
  std::string out;
  switch (unit->GetKind()) {
    case MkUnitKind::kTextItem: return "'";
    case MkUnitKind::kRefItem: return "&";
    case MkUnitKind::kMarkerOff: return "-";
    case MkUnitKind::kMarkerOn: return "*";
    default: break;
  }
  MkHandle* name = unit->GetDefinition() ? unit->GetDefinition()->GetName() : nullptr;
  out = name && name->GetText() ? *name->GetText() : "?";
  if (view->SubControlCount() == 0) return out;
  out += "(";
  for (std::int32_t i = 1; i <= view->SubControlCount(); ++i) out += (i > 1 ? " " : "") + Mirror(view->SubControlAt(i));
  return out + ")";
}

// Where the controller tree and the unit tree part: empty when each unit's controller stands at
// its unit's place under its parent's controller.
inline std::string MirrorFaults(MkDSUVCtrl* view, MkVControl* editor) {
  MkDataDSU* unit = view->GetUnit();
  std::string faults;
  if (unit->FindViewFor(editor, view->GetKey()) != view) faults += "unit finds another view; ";
  if (vcast<MkDataItemVC>(view)) return faults;
  if (view->SubControlCount() != unit->ChildCount()) faults += "count differs; ";
  for (std::int32_t i = 1; i <= view->SubControlCount(); ++i) {
    auto* sub = vcast<MkDSUVCtrl>(view->SubControlAt(i));
    if (!sub) {
      faults += "not a unit view; ";
      continue;
    }
    if (sub->GetModel() != unit->ChildAt(i)) faults += "view " + std::to_string(i) + " shows another unit; ";
    if (sub->GetParentControl() != view) faults += "view " + std::to_string(i) + " has another parent; ";
    faults += MirrorFaults(sub, editor);
  }
  return faults;
}
