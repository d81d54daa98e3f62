// The edit manager itself, not a probe, over a small document model in memory, for the tests of
// its structure edits, removals and pastes:
//   doc (sec*) +(note); sec (head, (para | list)*, fig?); list (item+); fig EMPTY;
//   head, para, item and note #PCDATA.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/MkExportMgr.h"
#include "app/MkSSMenuServer.h"
#include "foundation/base/MkMDEditContext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkNavigator.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

class StructureTest : public ::testing::Test {
 public:
  StructureTest() {
    using namespace MkContentType;
    using namespace MkConnector;
    veventQueue::Main().Drain();
    head = m.Element("head");
    para = m.Element("para");
    item = m.Element("item");
    note = m.Element("note");
    fig = m.Element("fig", kEmpty);
    list = m.Element("list", kModelGroup, kSequence, {Plus(item)});
    MkElement* choice = m.Group(kChoice, {{para}, {list}});
    sec = m.Element("sec", kModelGroup, kSequence, {{head}, Star(choice), Opt(fig)});
    doc = m.Element("doc", kModelGroup, kSequence, {Star(sec)});
    doc->AddInclusion(note->GetElementId());
    m.Build(doc);
    data.Init();
    data.SetDTDModel(m.model);
    MkExportMgr::SetInstance(exports.get());
    MkSSMenuServer::SetInstance(&menus);
  }
  ~StructureTest() override {
    Close();
    MkSSMenuServer::SetInstance(nullptr);
    MkExportMgr::SetInstance(nullptr);
    data.SetDTDModel(nullptr);
    EXPECT_EQ(script.Verify(), "");
  }

  // The document spelled, opened with its views, the position on its first element.
  void Open(const std::string& spelled) {
    Close();
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    top = UnitBuilder::Build(m.model->GetTreeRoot(), spelled);
    ASSERT_TRUE(top);
    root->AddTopUnit(top);
    data.SetRootUnit(std::move(root));
    editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    walker.reset(MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, editor.get()}));
    editor->SetWalker(walker.get());
    navigator = MkMake<MkNavigator>(nullptr, 0, context.get(), nullptr, nullptr);
    editor->SetNavigator(navigator.get());
    editor->Machine(MkCmd::kParseComplete);
    Drain();
  }
  void Close() {
    if (editor) editor->SetNavigator(nullptr);
    navigator.reset();
    walker.reset();
    editor.reset();
    Drain();
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    top = nullptr;
  }
  static void Drain() {
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  MkDataDSU* At(std::initializer_list<std::int32_t> path) { return UnitAt(top, path); }
  // The definition at child indexes from the model's root.
  MkEddData* Node(std::initializer_list<std::int32_t> path) { return m.Node(path); }
  // The unit current, the caret at the offset of its first text when there is one.
  void Stand(std::initializer_list<std::int32_t> path, std::int32_t caret = -1) {
    MkDataDSU* unit = At(path);
    ASSERT_NE(unit, nullptr);
    MkDataDSU* text = unit->FindChildOfKind(MkUnitKind::kTextItem);
    ASSERT_TRUE(editor->SetCurrentAt(unit, text, caret, nullptr));
  }
  // Return with the caret at the offset of the focused text: the keyed form carries the caret,
  // which a text view without a window cannot hold.
  void ReturnAt(std::int32_t caret) {
    editor->Machine(MkEditCmd::kCreateNext, MkMake<MkMDEditContext>(1, caret, editor->FocusTextLength()));
    Drain();
  }
  void Run(std::int32_t command) {
    editor->Machine(command);
    Drain();
  }
  void RunWith(std::int32_t command, MkEddData* definition) {
    editor->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(definition)));
    Drain();
  }
  std::string Doc() const { return Spell(top) + (TreeFaults(top).empty() ? "" : " FAULTS: " + TreeFaults(top)); }
  std::string Current() const { return Spell(editor->GetCurrentUnit()); }
  std::int32_t LastCommand() const {
    return editor->GetLastRecord() ? editor->GetLastRecord()->GetCommandId() : 0;
  }
  int Beeps() const { return script.Beeps(); }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* head = nullptr;
  MkElement* para = nullptr;
  MkElement* item = nullptr;
  MkElement* note = nullptr;
  MkElement* fig = nullptr;
  MkElement* list = nullptr;
  MkElement* sec = nullptr;
  MkElement* doc = nullptr;
  MkDataDoc data;
  MkDataDSU* top = nullptr;
  MkOwner<MkExportMgr> exports = MkMake<MkExportMgr>();
  ListMenus menus;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<MkEditMgrVCtrl> editor;
  MkOwner<MkVControl> walker;
  MkOwner<MkNavigator> navigator;
};
