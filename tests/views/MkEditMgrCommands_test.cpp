// The edit manager's two command tables, its bracket and its one level of undo: which operation
// a command reaches, whether the position is handed on and whether it beeps, which commands are
// recorded, what Undo issues, and what becomes of a record the document outlives or the tree
// left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/vexception.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkEditCommand.h"
#include "views/MkEditCommands.h"

namespace {

constexpr const char* kNone = "";

struct Dispatch {
  std::int32_t command;
  const char* operation;  // what the command reaches; "" for none of the probed ones
  bool answered;          // the operation gives a unit
  bool published;         // the active context hears of the position
  bool beeps;
};

void PrintTo(const Dispatch& d, std::ostream* os) { *os << d.command << (d.answered ? " answered" : ""); }

const Dispatch kPlain[] = {
    {1918, "RemoveUnit", false, false, true},
    {1918, "RemoveUnit", true, true, false},
    {1920, "RemoveUnit", false, false, true},
    {1912, "RemoveReference", false, false, true},
    {1925, "RemoveReference", true, true, false},
    {1917, "InsertElementBefore", false, false, true},
    {1921, "PasteClipboardUnit", false, false, true},
    {1926, "PasteReference", false, false, true},
    {1960, "CycleElement", false, false, true},
    {1967, "CycleElement", true, true, false},
    {1962, "CreateChild", false, false, true},
    {1963, "MergeUp", false, false, true},
    {1964, "MergeDown", false, false, true},
    {1966, "SplitParent", false, false, true},
    {1805, "StepOutOfFile", false, false, true},
    {1398, "FindById", false, false, true},
    {1370, "SetTopLevel", false, false, true},
    {1370, "SetTopLevel", true, false, false},  // the new root is not handed on
    {1371, "RebuildRoot", true, true, false},
    {1812, "RebuildRoot", false, false, false},
    {1806, "CheckDocument", false, false, false},
    {1807, "ResetTopLevel", true, true, false},
    {1903, "CreateNextAt", false, false, false},
    {1811, "ToggleEmptyItem", false, false, true},
    {1811, "ToggleEmptyItem", true, false, false},  // shown at once: the result is dropped
    {1382, "Find", true, true, false},
    {1922, "CopyUnit", false, false, false},
    {1804, kNone, false, false, true},
    {1855, kNone, false, false, true},  // page up on the first page
    {1923, kNone, false, false, true},  // Undo without a record
    {1952, kNone, false, false, true},  // the walker's step fails: 1804
    {1856, kNone, false, false, false},
    {1999, kNone, false, false, false},  // not a command of the table
};

const Dispatch kWithData[] = {
    {15000, "InsertElement", false, false, true},
    {15000, "InsertElement", true, true, false},
    {1842, "InsertElement", false, false, true},
    {1852, "InsertElement", false, false, true},
    {15250, "InsertElementAfter", false, false, true},
    {1854, "InsertElementAfter", true, true, false},
    {15500, "InsertIncludedBefore", false, false, true},
    {15750, "InsertIncludedAfter", false, false, true},
    {15900, "WrapSelection", false, false, true},
    {1367, "InsertFileReference", false, false, true},
    {1970, "InsertFileReference", false, false, true},
    {1971, "InsertFileReference", true, true, false},
    {1399, kNone, false, false, true},  // the chooser has no text for a shorthand reference
    {1944, kNone, false, false, true},
    {1928, "ReinsertReference", false, false, true},
    {1980, "ReinsertReference", false, false, true},
    {1929, "ReinsertUnit", false, false, true},
    {1936, "RestoreTopLevel", false, false, true},
    {1919, "OnUnitRemoved", true, true, false},
    {1919, "OnUnitRemoved", false, false, false},
    {1832, kNone, false, false, false},  // no key: the shortcut clears its first key
    {1918, "RemoveUnit", false, false, true},  // no entry takes it: as without data
};

class DispatchTest : public EditMgrTest, public ::testing::WithParamInterface<Dispatch> {};
class DispatchWithDataTest : public EditMgrTest, public ::testing::WithParamInterface<Dispatch> {};

void Check(ProbeEditMgr& editor, const Dispatch& d, std::size_t heard, int beeps) {
  if (*d.operation)
    EXPECT_EQ(editor.reached, std::vector<std::string>{d.operation});
  else
    EXPECT_TRUE(editor.reached.empty()) << editor.reached.front();
  EXPECT_EQ(heard > 0, d.published);
  EXPECT_EQ(beeps, d.beeps ? 1 : 0);
}

TEST_P(DispatchTest, TheCommandReachesItsOperation) {
  const Dispatch& d = GetParam();
  if (d.answered) editor->answers[d.operation] = second;
  editor->Machine(d.command);
  veventQueue::Main().Drain();  // a step posted to the walker
  Check(*editor, d, Announcements(), Beeps());
}

TEST_P(DispatchWithDataTest, TheCommandAndItsDataReachTheOperation) {
  const Dispatch& d = GetParam();
  if (d.answered) editor->answers[d.operation] = second;
  editor->Machine(d.command, MkMake<MkMachineData>(static_cast<vinstance*>(m.Node({1}))));
  Check(*editor, d, Announcements(), Beeps());
}

INSTANTIATE_TEST_SUITE_P(Table, DispatchTest, ::testing::ValuesIn(kPlain));
INSTANTIATE_TEST_SUITE_P(Table, DispatchWithDataTest, ::testing::ValuesIn(kWithData));

// Data that no entry takes goes with its command to the table without data, and then goes.
class NotedData : public MkMachineData {
 public:
  explicit NotedData(bool* gone) : MkMachineData(std::int32_t{7}), m_gone(gone) {}
  ~NotedData() override { *m_gone = true; }

 private:
  bool* m_gone;
};

TEST_F(EditMgrTest, DataNoEntryTakesIsDeletedAfterTheCommandRan) {
  bool gone = false;
  editor->Machine(MkCmd::kPgtDown, MkOwner<MkMachineData>(new NotedData(&gone)));
  EXPECT_EQ(editor->GetViewPage(), 2);
  EXPECT_TRUE(gone);
}

TEST_F(EditMgrTest, PagesGoDownWithoutLimitAndUpToTheFirst) {
  Opened();
  editor->Machine(MkCmd::kPgtDown);
  editor->Machine(MkCmd::kPgtDown);
  EXPECT_EQ(editor->GetViewPage(), 3);
  editor->Machine(MkCmd::kPgtUp);
  editor->Machine(MkCmd::kPgtUp);
  editor->Machine(MkCmd::kPgtUp);
  EXPECT_EQ(editor->GetViewPage(), 1);
  EXPECT_EQ(Beeps(), 1) << "only the step above the first page";
}

TEST_F(EditMgrTest, ThreeRefreshRequestsInOneTurnPostOneRefresh) {
  Opened();
  editor->Machine(MkCmd::kLayoutChanged);
  editor->Machine(MkEditCmd::kRefreshRequest);
  editor->Machine(MkEditCmd::kRefreshRequest1909);
  EXPECT_TRUE(editor->RefreshPosted());
  EXPECT_EQ(veventQueue::Main().Drain(), 1u);
  EXPECT_FALSE(editor->RefreshPosted());
  editor->Machine(MkEditCmd::kRefreshRequest);
  EXPECT_EQ(veventQueue::Main().Drain(), 1u) << "a request after the refresh ran posts again";
}

// ---- the recordable set and the inverses --------------------------------------------------------

// Besides the commands with an inverse of their own, the structure edits that keep the children
// they change (create child, cycle, split parent) and the restore that undoes them.
TEST(EditRecords, TheRecordableCommands) {
  const std::int32_t recordable[] = {1367, 1370, 1399, 1842,  1852,  1854,  1903,  1912,  1918, 1920, 1921,
                                     1925, 1926, 1928, 1929,  1936,  1944,  1960,  1962,  1963, 1964, 1966,
                                     1967, 1970, 1971, 1980,  1981,  15000, 15250, 15500, 15750, 15900};
  for (std::int32_t command : recordable) EXPECT_TRUE(MkEditMgrVCtrl::IsRecordable(command)) << command;
  for (std::int32_t command : {1917, 1922, 1923, 1927, 1931, 1932, 1933, 1934, 1973, 1974})
    EXPECT_FALSE(MkEditMgrVCtrl::IsRecordable(command)) << command;
}

TEST(EditRecords, TheInverseOfEachRecordedCommand) {
  struct Row {
    std::int32_t command, inverse;
    bool takesRecord;
  };
  const Row rows[] = {
      {1367, 1912, false},  {1399, 1912, false},  {1944, 1912, false},  {1370, 1936, true},
      {1912, 1928, true},   {1918, 1929, true},   {1920, 1929, true},  {1921, 1918, false},
      {1925, 1928, true},   {1926, 1912, false},  {1928, 1912, false},  {1929, 1918, false},
      {1973, 1928, true},   {1974, 1980, true},   {15000, 1918, false}, {15250, 1918, false},
      {15500, 1918, false}, {15750, 1918, false}, {1842, 1000, false},  {1903, 1000, false},
      {1963, 1000, false},  {15900, 1000, false}, {1936, 1000, false},  {1980, 1000, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MkEditCommand::InverseOf(row.command), row.inverse) << row.command;
    EXPECT_EQ(MkEditCommand::InverseTakesRecord(row.inverse), row.takesRecord) << row.command;
  }
  // The edits without an inverse of their own are undone from the children they kept.
  EXPECT_TRUE(MkEditCommand::InverseTakesRecord(MkEditCmd::kRestoreChildren));
}

// ---- undo and redo ------------------------------------------------------------------------------

// Inserts a para after the first; deletes the current unit into the record; puts a kept unit
// back: what the operations will do, enough to see the records go round.
class UndoTest : public EditMgrTest {
 protected:
  UndoTest() {
    editor->hooks["InsertElement"] = [this] {
      auto* made = new MkDataDSU(MkUnitKind::kElement, m.Node({1}), nullptr);
      top->InsertChildAt(2, made);
      editor->GetPendingRecord()->SetNewUnit(made);
      editor->GetPendingRecord()->SetPosition(made, nullptr, -1, nullptr);
      editor->SetCurrent(made);
      return made;
    };
    editor->hooks["RemoveUnit"] = [this] {
      MkDataDSU* unit = editor->GetCurrentUnit();
      auto* parent = vcast<MkDataDSU>(unit->GetParent());
      parent->RemoveChild(unit);
      editor->GetPendingRecord()->SetKeptUnit(MkAdopt(unit));
      editor->GetPendingRecord()->SetPosition(parent, nullptr, -1, nullptr);
      editor->SetCurrent(parent);
      return parent;
    };
    editor->hooks["ReinsertUnit"] = [this] {
      MkDataDSU* unit = editor->lastRecordArgument->TakeKeptUnit();
      keptAfterTaking = editor->lastRecordArgument->GetKeptUnit();
      top->InsertChildAt(2, unit);
      editor->GetPendingRecord()->SetPosition(unit, nullptr, -1, nullptr);
      editor->SetCurrent(unit);
      return unit;
    };
    Opened();
  }
  MkDataDSU* keptAfterTaking = nullptr;
  void Insert() { editor->Machine(15000, MkMake<MkMachineData>(static_cast<vinstance*>(m.Node({1})))); }
  void UndoNow() {
    editor->Machine(MkEditCmd::kUndo);
    veventQueue::Main().Drain();
  }
};

TEST_F(UndoTest, UndoRevertsTheInsertAndASecondUndoRedoesIt) {
  Insert();
  ASSERT_EQ(top->ChildCount(), 3);
  MkDataDSU* made = vcast<MkDataDSU>(top->ChildAt(2));
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 15000);

  UndoNow();
  EXPECT_EQ(top->ChildCount(), 2) << "the inserted unit went";
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 1918) << "the inverse is recorded";
  EXPECT_EQ(editor->GetLastRecord()->GetKeptUnit(), made);

  UndoNow();
  EXPECT_EQ(top->ChildCount(), 3) << "redone";
  EXPECT_EQ(top->ChildAt(2), made);
  EXPECT_EQ(keptAfterTaking, nullptr) << "the tree has it again, the record no longer";
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 1929);
  EXPECT_EQ(Beeps(), 0);
}

// A copy changes nothing; the change a cut of text makes is recorded by the text view before it
// is made (BeforeTextEdit), so the clipboard's note alone leaves the record in force.
TEST_F(UndoTest, ACopyOrTheClipboardNoteOfATextCutKeepsTheRecord) {
  Insert();
  editor->Machine(MkEditCmd::kCopyUnit);
  ASSERT_NE(editor->GetLastRecord(), nullptr) << "a copy changes nothing";
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 15000);
  editor->Machine(MkEditCmd::kCutText);
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  UndoNow();
  EXPECT_EQ(top->ChildCount(), 2) << "the insert undone";
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(UndoTest, TypingDropsTheRecord) {
  Insert();
  editor->Machine(MkEditCmd::kTyped);
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
}

// A command that raises leaves the bracket all the same: no record stays pending for the next
// command to take over, and the record in force goes, since the raise may have left the tree
// half changed.
TEST_F(UndoTest, ACommandThatRaisesLeavesNoPendingRecord) {
  Insert();
  auto removal = editor->hooks["RemoveUnit"];
  editor->hooks["RemoveUnit"] = []() -> MkDataDSU* { vraise("RemoveUnit: the test's failure"); };
  const vframeResult result = vframe([&] { editor->Machine(MkEditCmd::kDeleteUnit); });
  editor->hooks["RemoveUnit"] = removal;
  EXPECT_TRUE(result.raised);
  EXPECT_EQ(editor->GetPendingRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
  Insert();
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 15000) << "the next command's own record";
  UndoNow();
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 1918);
}

TEST_F(UndoTest, AFailingRecordableCommandKeepsThePreviousRecord) {
  Insert();
  editor->hooks.erase("RemoveUnit");
  editor->Machine(MkEditCmd::kDeleteUnit);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), 15000);
}

TEST_F(UndoTest, AnUnrecordedChangeOfTheTreeDropsTheRecord) {
  Insert();
  editor->hooks["SplitParent"] = [this] {
    editor->NoteUnrecordedChange();
    return top;
  };
  editor->Machine(MkEditCmd::kSplitParent);
  EXPECT_EQ(editor->GetLastRecord(), nullptr) << "Undo would run on units that moved";
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(UndoTest, KitUndoIsTakenWhileARecordIsKept) {
  Insert();
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kUndo), 1);
  EXPECT_EQ(top->ChildCount(), 3) << "posted, not run";
  veventQueue::Main().Drain();  // the posted 1923, then the posted record
  veventQueue::Main().Drain();
  EXPECT_EQ(top->ChildCount(), 2);
}

// The text views keep no undo of their own: a kit Undo is always the edit manager's, and with
// nothing to undo it beeps as Edit > Undo does.
TEST_F(UndoTest, KitUndoIsTheEditManagersAndBeepsWithNothingToUndo) {
  editor->Machine(MkEditCmd::kTyped);
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kUndo), 1);
  veventQueue::Main().Drain();
  EXPECT_EQ(Beeps(), 1);
  Insert();
  editor->Machine(MkEditCmd::kCutText);
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kUndo), 1);
  veventQueue::Main().Drain();
  veventQueue::Main().Drain();
  EXPECT_EQ(top->ChildCount(), 2) << "the insert undone";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(UndoTest, KitPasteIsTakenAfterAUnitCopyAndLeftToTheTextAfterATextCopy) {
  editor->Machine(MkEditCmd::kCopyUnit);
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kPaste), 1);
  veventQueue::Main().Drain();
  EXPECT_EQ(editor->reached.back(), "PasteClipboardUnit") << "the posted 1921";
  editor->Machine(MkEditCmd::kCopyText);
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kPaste), 0);
  EXPECT_TRUE(veventQueue::Main().IsEmpty());
}

TEST_F(UndoTest, ARecordPostedBeforeTheDocumentClosedIsDisposedNotDelivered) {
  Insert();
  // The record also keeps a unit of its own, which must go with it.
  editor->GetLastRecord()->SetKeptUnit(MkMake<MkDataDSU>(MkUnitKind::kElement, m.Node({1}), nullptr));
  bool reverted = false;
  editor->hooks["RemoveUnit"] = [&reverted]() -> MkDataDSU* {
    reverted = true;
    return nullptr;
  };
  editor->Machine(MkEditCmd::kUndo);
  walker.reset();
  editor.reset();
  veventQueue::Main().Drain();
  EXPECT_FALSE(reverted);
}

TEST_F(UndoTest, ARecordWhosePositionLeftTheDocumentIsDisposed) {
  Insert();
  MkDataDSU* made = vcast<MkDataDSU>(top->ChildAt(2));
  editor->Machine(MkEditCmd::kUndo);
  // Before the record comes back, the unit it names has left the tree.
  top->RemoveChild(made);
  MkOwner<MkDataDSU> detached = MkAdopt(made);
  editor->reached.clear();
  veventQueue::Main().Drain();
  EXPECT_TRUE(editor->reached.empty()) << "nothing is reverted on a unit that is gone";
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
  walker.reset();
  editor.reset();  // its views of the unit go before the unit
}

}  // namespace
