// Leaving and finding positions: a unit left empty goes when the position moves elsewhere (an
// optional element, its emptied parent, never a required one nor a unit that holds the new
// position), an undo record that names a unit gone goes with it, and the unit of a definition
// is found step by step.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/ports/MkDataView.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkEditCommands.h"

namespace {

// doc (sec*), sec (head, box?, para*), box (para*); head and para #PCDATA.
class LeaveTest : public ::testing::Test {
 protected:
  LeaveTest() {
    veventQueue::Main().Drain();
    head = m.Element("head");
    para = m.Element("para");
    box = m.Element("box", MkContentType::kModelGroup, MkConnector::kSequence, {Star(para)});
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence, {{head}, Opt(box), Star(para)});
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(sec)});
    m.Build(doc);
    data.Init();
    data.SetDTDModel(m.model);
    MkExportMgr::SetInstance(exports.get());
    MkSSMenuServer::SetInstance(&menus);
  }
  ~LeaveTest() override {
    walker.reset();
    editor.reset();
    veventQueue::Main().Drain();
    MkSSMenuServer::SetInstance(nullptr);
    MkExportMgr::SetInstance(nullptr);
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    data.SetDTDModel(nullptr);
    EXPECT_EQ(script.Verify(), "");
  }

  // The document spelled, opened with its views, the position on its first element; its units
  // as if the user had made them this session, unless they are read from a file.
  void Open(const char* spelled, bool read = false) {
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    top = UnitBuilder::Build(m.model->GetTreeRoot(), spelled);
    ASSERT_TRUE(top);
    if (!read) MarkMadeHere(top);
    root->AddTopUnit(top);
    rootUnit = root.get();
    data.SetRootUnit(std::move(root));
    editor = MkMake<ProbeEditMgr>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    walker.reset(MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, editor.get()}));
    editor->SetWalker(walker.get());
    editor->Machine(MkCmd::kParseComplete);
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  MkDataDSU* At(std::initializer_list<std::int32_t> path) { return UnitAt(top, path); }
  // A recorded insert whose record names the unit as its position and its first child as the
  // unit it made; the unit is current afterwards.
  void RecordAt(MkDataDSU* unit) {
    editor->hooks["InsertElement"] = [this, unit] {
      editor->GetPendingRecord()->SetPosition(unit, nullptr, -1, nullptr);
      editor->GetPendingRecord()->SetNewUnit(vcast<MkDataDSU>(unit->ChildAt(1)));
      editor->SetCurrent(unit);
      return unit;
    };
    editor->Machine(15000, MkMake<MkMachineData>(static_cast<vinstance*>(m.Node({1}))));
    ASSERT_NE(editor->GetLastRecord(), nullptr);
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* head = nullptr;
  MkElement* para = nullptr;
  MkElement* box = nullptr;
  MkElement* sec = nullptr;
  MkElement* doc = nullptr;
  MkDataDoc data;
  MkDataDZU* rootUnit = nullptr;
  MkDataDSU* top = nullptr;
  MkOwner<MkExportMgr> exports = MkMake<MkExportMgr>();
  ListMenus menus;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<ProbeEditMgr> editor;
  MkOwner<MkVControl> walker;
};

TEST_F(LeaveTest, AnEmptyUnitGoesWhenThePositionLeavesItUnlessItMustStayOrHoldsTheNewOne) {
  const struct {
    const char* name;
    const char* document;
    std::initializer_list<std::int32_t> from;
    std::initializer_list<std::int32_t> to;
    const char* after;
  } cases[] = {
      {"an optional empty element left for a sibling goes", "doc(sec(head('H') para('') para('p')))", {1, 2},
       {1, 3}, "doc(sec(head('H') para('p')))"},
      {"a required one stays, and nothing above it goes", "doc(sec(head('')) sec(head('K')))", {1, 1}, {2, 1},
       "doc(sec(head('')) sec(head('K')))"},
      {"the parent it leaves empty goes too", "doc(sec(head('H') box(para(''))) sec(head('K') para('q')))",
       {1, 2, 1}, {2, 2}, "doc(sec(head('H')) sec(head('K') para('q')))"},
      {"a parent that holds the new position stays", "doc(sec(head('H') box(para('') para('x'))))", {1, 2, 1},
       {1, 2, 2}, "doc(sec(head('H') box(para('x'))))"},
      {"moving into a descendant of the empty unit keeps it", "doc(sec(head('H') box(para(''))))", {1, 2},
       {1, 2, 1}, "doc(sec(head('H') box(para(''))))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.document);
    if (HasFailure()) return;
    MkDataDSU* from = At(c.from);
    MkDataDSU* to = At(c.to);
    ASSERT_TRUE(from && to);
    editor->SetCurrentAt(from, nullptr, -1, nullptr);
    ASSERT_EQ(editor->GetCurrentUnit(), from);
    editor->SetCurrentAt(to, nullptr, -1, nullptr);
    EXPECT_EQ(editor->GetCurrentUnit(), to);
    EXPECT_EQ(Spell(top), c.after);
    EXPECT_EQ(TreeFaults(top), "");
    walker.reset();
    editor.reset();
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    root->DeleteTree(0);
  }
}

TEST_F(LeaveTest, AnElementReadFromTheFileStaysWhenThePositionLeavesItEmpty) {
  Open("doc(sec(head('H') para('') box(para('')) para('p')))", true);
  editor->SetCurrentAt(At({1, 2}), nullptr, -1, nullptr);
  editor->SetCurrentAt(At({1, 3, 1}), nullptr, -1, nullptr);
  editor->SetCurrentAt(At({1, 4}), nullptr, -1, nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('') box(para('')) para('p')))");
  // One made this session still goes.
  At({1, 2})->SetMadeHere(true);
  editor->SetCurrentAt(At({1, 2}), nullptr, -1, nullptr);
  editor->SetCurrentAt(At({1, 3}), nullptr, -1, nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') box(para('')) para('p')))");
}

TEST_F(LeaveTest, WithoutANewUnitTheChangeStepRemovesNothing) {
  Open("doc(sec(head('H') para('') para('p')))");
  MkDataDSU* empty = At({1, 2});
  editor->SetCurrentAt(empty, nullptr, -1, nullptr);
  editor->ChangeCurrent(empty, nullptr);
  editor->RemoveEmptyAncestors(empty, nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('') para('p')))");
}

TEST_F(LeaveTest, AnUndoRecordThatNamesTheUnitGoneGoesWithIt) {
  Open("doc(sec(head('H') para('') para('p')))");
  RecordAt(At({1, 2}));
  editor->SetCurrentAt(At({1, 3}), nullptr, -1, nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
  // The record made at the unit went with it; the one standing is the move's own, of the
  // vanishing, and names only units still in the tree.
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_FALSE(editor->GetLastRecord()->NamesUnitGone());
  editor->Machine(MkEditCmd::kUndo);
  while (veventQueue::Main().Drain() > 0) {
  }
  EXPECT_EQ(script.Beeps(), 0);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('') para('p')))") << "the move's Undo brings it back";
  editor->Machine(MkEditCmd::kUndo);
  while (veventQueue::Main().Drain() > 0) {
  }
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))") << "and Undo again takes it out";
}

TEST_F(LeaveTest, AnUndoRecordElsewhereStaysWhenAnEmptyUnitGoes) {
  Open("doc(sec(head('H') para('') para('p')))");
  RecordAt(At({1, 3}));
  editor->SetCurrentAt(At({1, 2}), nullptr, -1, nullptr);
  editor->SetCurrentAt(At({1, 1}), nullptr, -1, nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetPosUnit(), At({1, 2}));
}

TEST_F(LeaveTest, FollowingTheContextLeavesAnEmptyUnitBehind) {
  Open("doc(sec(head('H') para('') para('p')))");
  editor->SetCurrentAt(At({1, 2}), nullptr, -1, nullptr);
  MkDataDSU* kept = At({1, 3});
  context->SetUnit(kept, nullptr);
  while (veventQueue::Main().Drain() > 0) {
  }
  EXPECT_EQ(editor->GetCurrentUnit(), kept);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
}

// A control whose commands are noted outside it, so that they can be counted after it went.
class NotedControl : public MkVControl {
 public:
  explicit NotedControl(std::vector<std::int32_t>* heard) : m_heard(heard) { Init(); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { m_heard->push_back(command); }

 private:
  std::vector<std::int32_t>* m_heard;
};

TEST_F(LeaveTest, ACommandPostedToAViewThatWentIsDropped) {
  std::vector<std::int32_t> heard;
  auto* control = new NotedControl(&heard);
  control->PostMachine(MkEditCmd::kFocusRefreshed);
  control->DeleteSelf();
  veventQueue::Main().Drain();
  EXPECT_TRUE(heard.empty());

  // The view of a unit the leave step removed, with a command of its own still queued.
  Open("doc(sec(head('H') para('') para('p')))");
  editor->SetCurrentAt(At({1, 2}), nullptr, -1, nullptr);
  MkVControl* view = At({1, 2})->FindView(editor.get());
  ASSERT_NE(view, nullptr);
  view->PostMachine(MkEditCmd::kFocusRefreshed);
  editor->SetCurrentAt(At({1, 3}), nullptr, -1, nullptr);
  ASSERT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
  veventQueue::Main().Drain();  // nothing reaches the freed view
}

// A document controller that notes what reaches it.
class HeardDocument : public MkManager {
 public:
  HeardDocument() { MkManager::Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

TEST(LeaveChooser, TheChooserTakesThePositionMovingAwayQuietly) {
  HeardDocument document;
  auto chooser = MkMake<MkChooserVCtrl>(&document, 0, nullptr, nullptr, nullptr);
  chooser->Machine(MkEditCmd::kFocusLeaving);
  EXPECT_TRUE(document.heard.empty()) << "the document would beep at it";
  constexpr std::int32_t kUnknown = 3999;
  chooser->Machine(kUnknown);
  EXPECT_EQ(document.heard, std::vector<std::int32_t>{kUnknown}) << "what it does not know goes on";
  chooser.reset();
  document.Destroy();
}

TEST_F(LeaveTest, TheUnitOfADefinitionIsFoundStepByStep) {
  Open("doc(sec(head('H') box(para('b')) para('p')) sec(head('K') para('q')) sec(head('L')))");
  MkEddData* docNode = m.Node({});
  MkEddData* secNode = m.Node({1});
  MkEddData* paraInSec = m.Node({1, 3});
  MkEddData* paraInBox = m.Node({1, 2, 1});
  ASSERT_TRUE(docNode && secNode && paraInSec && paraInBox);

  // The root's own definition: its first content unit, the top element.
  EXPECT_EQ(editor->FindUnitForDefinition(docNode), top);
  // The nearest ancestor of the position whose definition it is, not a unit elsewhere.
  editor->SetCurrentAt(At({2, 2}), nullptr, -1, nullptr);
  EXPECT_EQ(editor->FindUnitForDefinition(secNode), At({2}));
  // Below the nearest ancestor whose definition lies above it.
  editor->SetCurrentAt(At({2, 1}), nullptr, -1, nullptr);
  EXPECT_EQ(editor->FindUnitForDefinition(paraInSec), At({2, 2}));
  // That ancestor has none: looked up from the root's first content unit.
  editor->SetCurrentAt(At({3, 1}), nullptr, -1, nullptr);
  EXPECT_EQ(editor->FindUnitForDefinition(paraInSec), At({1, 3}));
  EXPECT_EQ(editor->FindUnitForDefinition(paraInBox), At({1, 2, 1}));

  // No unit of it anywhere: the nearest named definition above that has one.
  MkDataDSU* boxed = At({1, 2, 1});
  At({1, 2})->RemoveChild(boxed);
  boxed->DeleteTree(0);
  EXPECT_EQ(editor->FindUnitForDefinition(paraInBox), At({1, 2})) << "the box";

  // A definition that is not below the root's: none.
  UnitModel other;
  MkElement* stray = other.Element("stray");
  other.Build(stray);
  EXPECT_EQ(editor->FindUnitForDefinition(other.Node({})), nullptr);

  // A root that is a partial root has no unit for its own definition.
  rootUnit->SetKind(MkUnitKind::kPartialRoot);
  rootUnit->SetDefinition(docNode);
  EXPECT_EQ(editor->FindUnitForDefinition(docNode), nullptr);
  rootUnit->SetDefinition(nullptr);
  rootUnit->SetKind(MkUnitKind::kDocumentRoot);
}

TEST_F(LeaveTest, TheUnitOfADefinitionIsMadeWhenMissing) {
  const struct {
    const char* name;
    std::initializer_list<std::int32_t> node;
    std::initializer_list<std::int32_t> found;
    const char* after;
  } cases[] = {
      {"one there is found", {1, 1}, {1, 1}, "doc(sec(head('H') para('p')))"},
      {"a missing one is made", {1, 2}, {1, 2}, "doc(sec(head('H') box para('p')))"},
      {"with the units on its way", {1, 2, 1}, {1, 2, 1}, "doc(sec(head('H') box(para('')) para('p')))"},
      {"the root's own", {}, {}, "doc(sec(head('H') para('p')))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open("doc(sec(head('H') para('p')))");
    if (HasFailure()) return;
    const std::uint64_t epoch = editor->GetEditEpoch();
    MkDataDSU* unit = editor->EnsureUnitForDefinition(m.Node(c.node));
    EXPECT_EQ(Spell(top), c.after);
    EXPECT_EQ(TreeFaults(top), "");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit, At(c.found));
    EXPECT_EQ(unit->GetDefinition(), m.Node(c.node));
    EXPECT_EQ(editor->GetEditEpoch() != epoch, Spell(top) != "doc(sec(head('H') para('p')))") << "only a change counts";
    walker.reset();
    editor.reset();
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    root->DeleteTree(0);
  }
}

TEST_F(LeaveTest, NoUnitIsMadeForADefinitionNotBelowTheRoots) {
  Open("doc(sec(head('H') para('p')))");
  UnitModel other;
  MkElement* stray = other.Element("stray");
  other.Build(stray);
  EXPECT_EQ(editor->EnsureUnitForDefinition(other.Node({})), nullptr);
  EXPECT_EQ(editor->EnsureUnitForDefinition(nullptr), nullptr);
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
}

TEST_F(LeaveTest, LeavingAndDroppingTakesOnlyAnEmptyUnitAndClearsThePositionInIt) {
  const struct {
    const char* name;
    std::initializer_list<std::int32_t> current;
    std::initializer_list<std::int32_t> dropped;
    bool positionCleared;
    const char* after;
  } cases[] = {
      {"an empty current unit goes", {1, 2}, {1, 2}, true, "doc(sec(head('H') para('p')))"},
      {"an empty unit elsewhere goes, the position stays", {}, {1, 2}, false, "doc(sec(head('H') para('p')))"},
      {"a unit with content stays", {}, {1, 3}, false, "doc(sec(head('H') para('') para('p')))"},
      {"an emptied parent of the position goes with it", {1, 2}, {1}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.after[0] ? "doc(sec(head('H') para('') para('p')))" : "doc(sec(head('') para('')))");
    if (HasFailure()) return;
    editor->SetCurrentAt(At(c.current), nullptr, -1, nullptr);
    MkDataDSU* current = editor->GetCurrentUnit();
    ASSERT_NE(current, nullptr);
    editor->LeaveAndDropIfEmpty(At(c.dropped));
    if (c.positionCleared) {
      EXPECT_EQ(editor->GetCurrentUnit(), nullptr);
      EXPECT_EQ(editor->GetCurrentItem(), nullptr);
      EXPECT_EQ(editor->GetFocusControl(), nullptr);
    } else {
      EXPECT_EQ(editor->GetCurrentUnit(), current);
    }
    EXPECT_EQ(Spell(top), c.after[0] ? c.after : "doc");
    EXPECT_EQ(TreeFaults(top), "");
    walker.reset();
    editor.reset();
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    root->DeleteTree(0);
  }
}

TEST_F(LeaveTest, LeavingAndDroppingDropsTheRecordOfTheUnitAndKeepsTheTop) {
  Open("doc(sec(head('H') para('') para('p')))");
  RecordAt(At({1, 2}));
  editor->LeaveAndDropIfEmpty(At({1, 2}));
  EXPECT_EQ(Spell(top), "doc(sec(head('H') para('p')))");
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
  editor->LeaveAndDropIfEmpty(rootUnit);
  editor->LeaveAndDropIfEmpty(nullptr);
  EXPECT_EQ(data.GetRootUnit(), rootUnit);
}

// A reference view of the edit manager that notes its commands; its key is the reference that
// encloses its file.
class HeardReferenceView : public MkVControl {
 public:
  HeardReferenceView(MkFileRef* reference, MkFileRef* enclosing, MkVControl* owner, std::vector<std::int32_t>* heard)
      : m_heard(heard) {
    Init();
    Attach(nullptr, reinterpret_cast<std::intptr_t>(enclosing), reference, nullptr, nullptr, owner, 17);
  }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { m_heard->push_back(command); }

 private:
  std::vector<std::int32_t>* m_heard;
};

TEST_F(LeaveTest, NestedReferencesOpenUpToTheDocumentAndAReferenceViewIsRefreshed) {
  Open("doc(sec(head('H')))");
  auto outer = MkMake<MkFileRef>();
  auto inner = MkMake<MkFileRef>();
  std::vector<std::int32_t> outerHeard, innerHeard, otherHeard;
  auto* own = reinterpret_cast<MkFileRef*>(editor->GetKey());
  auto outerView = MkOwner<HeardReferenceView>(new HeardReferenceView(outer.get(), own, editor.get(), &outerHeard));
  auto innerView = MkOwner<HeardReferenceView>(new HeardReferenceView(inner.get(), outer.get(), editor.get(), &innerHeard));
  // Another manager's view of the same file is not this manager's.
  MkVControl stranger;
  stranger.Init();
  auto otherView = MkOwner<HeardReferenceView>(new HeardReferenceView(inner.get(), nullptr, &stranger, &otherHeard));

  editor->OpenNestedReferences(own);
  editor->OpenNestedReferences(nullptr);
  EXPECT_TRUE(outerHeard.empty() && innerHeard.empty()) << "the document's own reference opens nothing";
  editor->OpenNestedReferences(inner.get());
  EXPECT_EQ(innerHeard, std::vector<std::int32_t>{1915});
  EXPECT_EQ(outerHeard, std::vector<std::int32_t>{1915}) << "two levels deep: both views expand";
  EXPECT_TRUE(otherHeard.empty());

  editor->RefreshReferenceView(inner.get());
  editor->RefreshReferenceView(nullptr);
  EXPECT_EQ(innerHeard, (std::vector<std::int32_t>{1915, 1938}));
  EXPECT_EQ(outerHeard, std::vector<std::int32_t>{1915});

  // A chain that comes back to itself ends.
  auto looped = MkMake<MkFileRef>();
  std::vector<std::int32_t> loopHeard;
  auto loopView = MkOwner<HeardReferenceView>(new HeardReferenceView(looped.get(), looped.get(), editor.get(), &loopHeard));
  editor->OpenNestedReferences(looped.get());
  EXPECT_EQ(loopHeard, std::vector<std::int32_t>{1915});

  loopView.reset();
  otherView.reset();
  innerView.reset();
  outerView.reset();
  stranger.Destroy();
}

}  // namespace
