// An edit manager over a small document in memory, for the tests of its commands, its undo and
// its position: its operations can be answered by the test, and what reached them is noted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MkExportMgr.h"
#include "app/MkSSMenuServer.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

// Each operation notes its name and answers what the test set for it (no unit by default); a
// hook set for it runs instead.
class ProbeEditMgr : public MkEditMgrVCtrl {
 public:
  using MkEditMgrVCtrl::MkEditMgrVCtrl;
  using Hook = std::function<MkDataDSU*()>;

  // One entry per call, in call order, added before a hook or an answer is looked up, so a call a
  // hook makes is listed after its own.
  std::vector<std::string> reached;
  // Keyed by the method's bare name, such as "MergeUp". The units are borrowed: the probe returns
  // them and does not delete them.
  std::map<std::string, MkDataDSU*> answers;
  // A hook wins over an answer of the same name, even when the hook returns null.
  std::map<std::string, Hook> hooks;
  // Set by ReinsertReference, ReinsertUnit and RestoreTopLevel alone, and not cleared between
  // calls, so it holds the record of the latest of those three.
  MkEditCommand* lastRecordArgument = nullptr;

// The key is the method's name turned into text, so the name in a test must match the declaration
// letter for letter. The arguments are parameter types without names, which drops their values: a
// test sees that RemoveUnit was reached, not with which number.
#define VK_PROBE(name, ...)                                    \
  MkDataDSU* name(__VA_ARGS__) override { return Reach(#name); }
  MkDataDSU* InsertElement(MkEddData*, std::int32_t) override { return Reach("InsertElement"); }
  MkDataDSU* InsertElementAfter(MkEddData*) override { return Reach("InsertElementAfter"); }
  MkDataDSU* InsertIncludedBefore(MkEddData*) override { return Reach("InsertIncludedBefore"); }
  MkDataDSU* InsertIncludedAfter(MkEddData*) override { return Reach("InsertIncludedAfter"); }
  MkDataDSU* WrapSelection(MkEddData*) override { return Reach("WrapSelection"); }
  MkDataDSU* InsertFileReference(std::int32_t, MkHandle*) override { return Reach("InsertFileReference"); }
  MkDataDSU* InsertShorthandReference(std::int32_t, MkHandle*) override { return Reach("InsertShorthandReference"); }
  // The record is stored before Reach runs, so a hook set for this operation can already read it
  // from lastRecordArgument.
  MkDataDSU* ReinsertReference(MkEditCommand* record, std::int32_t) override {
    lastRecordArgument = record;
    return Reach("ReinsertReference");
  }
  MkDataDSU* ReinsertUnit(MkEditCommand* record) override {
    lastRecordArgument = record;
    return Reach("ReinsertUnit");
  }
  MkDataDSU* RestoreTopLevel(MkEditCommand* record) override {
    lastRecordArgument = record;
    return Reach("RestoreTopLevel");
  }
  VK_PROBE(InsertElementBefore)
  VK_PROBE(RemoveUnit, std::int32_t)
  VK_PROBE(RemoveReference, std::int32_t)
  VK_PROBE(PasteClipboardUnit)
  VK_PROBE(PasteReference)
  VK_PROBE(MergeUp)
  VK_PROBE(MergeDown)
  VK_PROBE(SplitParent)
  VK_PROBE(CycleElement, std::int32_t)
  VK_PROBE(CreateChild)
  VK_PROBE(CreateNextAt, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
  VK_PROBE(SetTopLevel)
  VK_PROBE(ResetTopLevel)
  VK_PROBE(RebuildRoot, std::int32_t)
  VK_PROBE(StepOutOfFile)
  VK_PROBE(CheckDocument)
  VK_PROBE(FindById)
  VK_PROBE(ToggleEmptyItem)
  VK_PROBE(Find, std::int32_t)
  VK_PROBE(OnUnitRemoved, MkDataDSU*)
#undef VK_PROBE
  void CopyUnit() override { reached.push_back("CopyUnit"); }

  // Looks up with find and not with [], so asking for a name adds no entry to either map. With
  // neither a hook nor an answer the result is null, which the edit manager receives as an
  // operation that gave no unit.
  MkDataDSU* Reach(const std::string& name) {
    reached.push_back(name);
    if (auto hook = hooks.find(name); hook != hooks.end()) return hook->second();
    auto answer = answers.find(name);
    return answer == answers.end() ? nullptr : answer->second;
  }
};

// A menu server that keeps what it is given instead of building menus.
class ListMenus : public MkSSMenuServer {
 public:
  // The qualified call runs MkManager's own Init and Destroy, whatever a class in between defines
  // for them.
  ListMenus() { MkManager::Init(); }
  ~ListMenus() override { MkManager::Destroy(); }
  // Does nothing, because the fixture holds this server as a plain member: a Destroy from outside
  // must not end it before its destructor runs.
  void Destroy() override {}
  // Takes over the four lists and drops those of the call before, so a test sees the latest set.
  // The flag is ignored.
  void SetMenuLists(MkOwner<MkIList> l1, MkOwner<MkIList> l2, MkOwner<MkIList> l3, MkOwner<MkIList> l4,
                    bool, const std::string& where) override {
    ++calls;
    place = where;
    lists[0] = std::move(l1);
    lists[1] = std::move(l2);
    lists[2] = std::move(l3);
    lists[3] = std::move(l4);
  }
  void SetElementsLists(MkOwner<MkIList>, MkOwner<MkIList>, bool) override {}
  void SetInsertLists(MkOwner<MkIList>, MkOwner<MkIList>, bool) override {}
  std::string place;  // the name the Elements menu's headings give
  // The names of a list, or "none".
  std::string Names(int i) const {
    // A list that was not given reads "none", while a list with no entries reads as an empty
    // string, so a test can tell the two apart.
    if (!lists[i]) return "none";
    std::string names;
    // Positions in the list start at 1. A definition named para followed by an entry without a
    // name gives "para ?".
    for (std::int32_t p = 1; p <= lists[i]->Count(); ++p) {
      auto* definition = vcast<MkEddData>(lists[i]->ObjectAt(p));
      MkHandle* name = definition ? definition->GetName() : nullptr;
      names += (p > 1 ? " " : "") + (name && name->GetText() ? *name->GetText() : std::string("?"));
    }
    return names;
  }
  // Counts SetMenuLists alone; the two empty setters above leave it unchanged.
  int calls = 0;
  MkOwner<MkIList> lists[4];
};

// A client of the active context that notes what it hears.
class ContextListener : public MkVControl {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// doc (para*), para #PCDATA; the document: doc (para 'one', para 'two') under its root.
class EditMgrTest : public ::testing::Test {
 protected:
  EditMgrTest() {
    // Events left in the shared queue by an earlier test would otherwise reach this test's views.
    veventQueue::Main().Drain();
    para = m.Element("para");
    docElement = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(para)});
    // The model has to be built before its tree root and nodes are asked for below.
    m.Build(docElement);
    data.Init();
    data.SetDTDModel(m.model);
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    top = new MkDataDSU(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
    first = top->NewElementChild(m.Node({1}), 0);
    SetFirstText(first, "one");
    second = top->NewElementChild(m.Node({1}), 0);
    SetFirstText(second, "two");
    root->AddTopUnit(top);
    // Taken before the move, which leaves the local owner empty.
    rootUnit = root.get();
    data.SetRootUnit(std::move(root));
    // These shared instances point at members of this fixture, so they are installed before the
    // editor is made and cleared again in the destructor.
    MkExportMgr::SetInstance(exports.get());
    MkSSMenuServer::SetInstance(&menus);
    listener.Init();
    context->AddClient(20, &listener);
    editor = MkMake<ProbeEditMgr>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    walker.reset(MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, editor.get()}));
    editor->SetWalker(walker.get());
  }
  // Takes apart in the reverse order of building: the views go first, while the context, the
  // managers and the document they were given still exist. The queue is then drained before the
  // listener leaves and the units are deleted.
  ~EditMgrTest() override {
    walker.reset();  // it names the edit manager as its owner
    editor.reset();
    veventQueue::Main().Drain();
    context->RemoveClient(&listener);
    MkSSMenuServer::SetInstance(nullptr);
    MkExportMgr::SetInstance(nullptr);
    // The root is fetched before the document lets go of it, since afterwards nothing else here
    // could reach it for deletion.
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    data.SetDTDModel(nullptr);
    // Checked last, so that a message or beep raised while the views are taken down counts as
    // well.
    EXPECT_EQ(script.Verify(), "");
  }

  // The views built and the root's first element current, as an opened document has them.
  void Opened() {
    editor->Machine(MkCmd::kParseComplete);
    // Handling an event can post another, so the queue is drained until a pass handles none.
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  int Beeps() const { return script.Beeps(); }
  std::size_t Announcements() const { return listener.heard.size(); }

  // Declared ahead of the scope and the views, so it is destroyed after them: members go in
  // reverse order, and the scope refers to this script.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* para = nullptr;
  MkElement* docElement = nullptr;
  MkDataDoc data;
  MkDataDZU* rootUnit = nullptr;
  MkDataDSU* top = nullptr;
  MkDataDSU* first = nullptr;
  MkDataDSU* second = nullptr;
  MkOwner<MkExportMgr> exports = MkMake<MkExportMgr>();
  ListMenus menus;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  ContextListener listener;
  MkOwner<ProbeEditMgr> editor;
  MkOwner<MkVControl> walker;
};
