// Removal, cut, copy and unit paste: where the caret goes and what the record remembers, the
// item-only removal and the refill of a required model, the clipboard store a cut or copy fills
// (and a copy of nothing leaves alone), the paste by definition and caret, and every recorded
// command of these and of the inserts undone and redone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/document/MkDataText.h"
#include "tests/views/EditMgrStructureSupport.h"
#include "views/MkEditControl.h"

namespace {

// A text control of an item with its caret, which a text view without a window cannot hold.
class CaretControl : public MkVControl, public MkEditControl {
 public:
  // Neither the item nor its text is owned. The item must have a text, since TextLength goes
  // through FirstTextData without a check.
  CaretControl(MkDataDSU* item, std::int32_t caret) : m_item(item), m_caret(caret) { Init(); }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  MkSharedData* GetModel() const override { return m_item->FirstTextData(); }
  std::int32_t TextLength() const override { return m_item->FirstTextData()->GetLength(); }
  // The caret is fixed when the control is made, so another offset needs a new control.
  std::int32_t CaretPosition(std::int32_t) const override { return m_caret; }

 private:
  MkDataDSU* m_item;
  std::int32_t m_caret;
};

// In the document texts, braces enclose one repetition of a group, & is a reference and + marks an
// inclusion. Paths count from 1 and a group takes a level of its own: in doc(sec(head('H')
// {list(item('a') item('b'))})) the path 1, 2, 1, 2 leads through sec, the group and the list to
// item('b').
class ClipboardTest : public StructureTest {
 public:
  std::string Clip() const { return Spell(exports->GetClipUnit()); }
  // The caret in the unit's text at the offset.
  void CaretAt(std::initializer_list<std::int32_t> path, std::int32_t caret) {
    MkDataDSU* unit = At(path);
    ASSERT_NE(unit, nullptr);
    // The caret stands in the unit's text item, not in the unit, so a unit without one fails here.
    MkDataDSU* text = unit->FindChildOfKind(MkUnitKind::kTextItem);
    ASSERT_NE(text, nullptr);
    control = std::make_unique<CaretControl>(text, caret);
    // The fixture keeps the control and the editor gets a bare pointer to it.
    editor->SetFocusControl(control.get());
  }
  std::unique_ptr<CaretControl> control;
};

TEST_F(ClipboardTest, RemovalSettlesTheCaretAndTheUndoPosition) {
  const struct {
    const char* name;
    const char* document;
    std::initializer_list<std::int32_t> at;
    bool onItem;  // the caret on the unit's second item
    const char* after;
    const char* current;
    // Spelled as unit, item and offset, with "-" for no item. In the last row the reference
    // between 'ab' and 'cd' goes, the texts join to 'abcd', and offset 2 is the seam where Undo
    // has to put it back.
    const char* undoAt;  // the record's position unit, item and offset
  } cases[] = {
      {"a later element: to the one before it", "doc(sec(head('H') {list(item('a') item('b'))}))", {1, 2, 1, 2},
       false, "doc(sec(head('H') {list(item('a'))}))", "item('a')", "item('a') - 32000"},
      {"the first: to the enclosing declared element", "doc(sec(head('H') {list(item('a') item('b'))}))",
       {1, 2, 1, 1}, false, "doc(sec(head('H') {list(item('b'))}))", "list(item('b'))", "item('b') - 0"},
      {"the only child of a required model: refilled", "doc(sec(head('H') {list(item('a'))}))", {1, 2, 1, 1},
       false, "doc(sec(head('H') {list(item(''))}))", "list(item(''))", "item('') - 0"},
      {"a group repetition that held only it goes too; to the one before it", "doc(sec(head('H') {para('one')} {para('two')}))",
       {1, 3, 1}, false, "doc(sec(head('H') {para('one')}))", "para('one')", "para('one') - 32000"},
      {"one of two items: only the item, after a text: its end", "doc(sec(head('H') {para('ab' & 'cd')}))",
       {1, 2, 1}, true, "doc(sec(head('H') {para('abcd')}))", "para('abcd')", "para('abcd') 'abcd' 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.document);
    MkDataDSU* unit = At(c.at);
    ASSERT_NE(unit, nullptr);
    // With onItem the second child is chosen, the reference in para('ab' & 'cd'), and only that
    // goes. Without an item the whole unit is removed.
    ASSERT_TRUE(editor->SetCurrentAt(unit, c.onItem ? vcast<MkDataDSU>(unit->ChildAt(2)) : nullptr, -1, nullptr));
    Run(MkEditCmd::kDeleteUnit);
    EXPECT_EQ(Doc(), c.after);
    EXPECT_EQ(Current(), c.current);
    ASSERT_NE(editor->GetLastRecord(), nullptr);
    MkEditCommand* record = editor->GetLastRecord();
    EXPECT_EQ(Spell(record->GetPosUnit()) + " " + (record->GetPosItem() ? Spell(record->GetPosItem()) : "-") + " " +
                  std::to_string(record->GetPosOffset()),
              c.undoAt);
    // The record holds on to what was removed, which lets Undo put it back without the clipboard.
    EXPECT_NE(record->GetKeptUnit(), nullptr);
    EXPECT_EQ(Beeps(), 0);
    Run(MkEditCmd::kUndo);
    // Also covers the refilled model: Undo must take the empty item('') out again as it brings
    // item('a') back.
    EXPECT_EQ(Doc(), c.document) << "Undo puts it back where it was";
  }
  Open("doc(sec(head('H')))");
  // Opening leaves the position on the document's element, whose removal is refused with one beep.
  Run(MkEditCmd::kDeleteUnit);
  EXPECT_EQ(Doc(), "doc(sec(head('H')))") << "the document's element stays";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(ClipboardTest, CutAndCopyFillTheStoreACopyOfNothingLeavesIt) {
  Open("doc(sec(head('H') {list(item('a') item('b'))}))");
  Stand({1, 2, 1, 2});
  Run(MkEditCmd::kCutUnit);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {list(item('a'))}))");
  EXPECT_EQ(Clip(), "item('b')") << "a deep copy";
  EXPECT_NE(exports->GetClipUnit(), editor->GetLastRecord()->GetKeptUnit()) << "the record keeps the unit itself";
  EXPECT_EQ(exports->PasteCommand(), MkEditCmd::kPasteUnit);
  // A copy that finds nothing must leave both the stored unit and the paste command as they were.
  Run(MkEditCmd::kCopyReference);  // the focus shows no reference
  EXPECT_EQ(Clip(), "item('b')");
  EXPECT_EQ(exports->PasteCommand(), MkEditCmd::kPasteUnit) << "the paste still applies";
  Stand({1, 1});
  Run(MkEditCmd::kCopyUnit);
  EXPECT_EQ(Clip(), "head('H')");
  // The last record is still the cut from above, so Undo after a copy takes back the last real
  // change.
  EXPECT_EQ(LastCommand(), MkEditCmd::kCutUnit) << "a copy is not recorded";
  Run(MkEditCmd::kCutText);
  EXPECT_EQ(exports->GetClipUnit(), nullptr) << "a text cut empties the store";
  EXPECT_EQ(exports->PasteCommand(), MkEditCmd::kPasteText);
  EXPECT_EQ(Beeps(), 0);
  // The position is still on head, so this fills the store again after the text cut emptied it.
  // The refused cut below then has something it could wrongly clear.
  Run(MkEditCmd::kCopyUnit);
  // The empty path is the document's element itself.
  Stand({});
  Run(MkEditCmd::kCutUnit);
  EXPECT_EQ(Beeps(), 1) << "the document's element is not cut";
  EXPECT_EQ(Clip(), "head('H')") << "and the store stays as it was";
  EXPECT_EQ(exports->PasteCommand(), MkEditCmd::kPasteUnit);
}

TEST_F(ClipboardTest, AReferenceDeleteOrCutRecordsWhereToPutItsCopyBack) {
  const struct {
    const char* name;
    const char* document;
    // Counted from 1 among the para's items: 2 in para('ab' & 'cd'), 1 in para(& 'cd').
    std::int32_t item;  // the reference's position in the para
    std::int32_t command;
    // The record does not carry the command that was run but one that says on which side of the
    // position item the copy goes back.
    std::int32_t recorded;
    const char* positionItem;
  } cases[] = {
      {"after a text: inserted again after it", "doc(sec(head('H') {para('ab' & 'cd')}))", 2,
       MkEditCmd::kDeleteReference, MkEditCmd::kDeleteReferenceBefore, "'abcd'"},
      {"first: inserted again before what follows", "doc(sec(head('H') {para(& 'cd')}))", 1,
       MkEditCmd::kDeleteReference, MkEditCmd::kDeleteReferenceAfter, "'cd'"},
      {"a cut records as the delete does", "doc(sec(head('H') {para('ab' & 'cd')}))", 2, MkEditCmd::kCutReference,
       MkEditCmd::kDeleteReferenceBefore, "'abcd'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.document);
    MkDataDSU* unit = At({1, 2, 1});
    ASSERT_TRUE(editor->SetCurrentAt(unit, vcast<MkDataDSU>(unit->ChildAt(c.item)), -1, nullptr));
    Run(c.command);
    // With a text before the reference the two halves join to 'abcd'. With the reference first,
    // 'cd' is left alone.
    EXPECT_EQ(Doc(), "doc(sec(head('H') {para('" + std::string(c.item == 2 ? "ab" : "") + "cd')}))");
    ASSERT_NE(editor->GetLastRecord(), nullptr);
    MkEditCommand* record = editor->GetLastRecord();
    EXPECT_EQ(record->GetCommandId(), c.recorded);
    EXPECT_EQ(Spell(record->GetPosItem()), c.positionItem);
    EXPECT_NE(record->GetKeptRef(), nullptr) << "a copy of the reference";
    EXPECT_EQ(record->GetItemCode(), MkItemCode::kInternalRef);
    // Only a cut fills the store. The rows that delete stand before the cut, so no reference from
    // an earlier cut is there to confuse them.
    EXPECT_EQ(exports->GetClipRef() != nullptr, c.command == MkEditCmd::kCutReference);
    EXPECT_EQ(Beeps(), 0);
  }
  // Carries on from the last row, a cut whose reference is still in the store. A row added after
  // it must be a cut as well, or the checks below lose their ground.
  Stand({1, 1});
  Run(MkEditCmd::kCutReference);
  EXPECT_EQ(Beeps(), 1) << "no reference to cut";
  EXPECT_NE(exports->GetClipRef(), nullptr) << "the store as it was";
  EXPECT_EQ(exports->PasteCommand(), MkEditCmd::kPasteReference);
}

TEST_F(ClipboardTest, PasteByDefinitionAndCaret) {
  const struct {
    const char* name;
    const char* clip;  // a unit of sec or doc, cut first
    std::initializer_list<std::int32_t> clipAt;
    // Counted after the cut. In the first row item('x') is cut from 1, 2, 1, 1, item('ab') moves
    // up, and the same path then names item('ab').
    std::initializer_list<std::int32_t> at;
    // Measured against the text at the target: in 'ab', 0 pastes before the unit, 2 after it, and
    // 1 splits it into 'a' and 'b' with the pasted unit between.
    std::int32_t caret;  // -1 leaves the position's own focus
    const char* after;
    bool placed;
  } cases[] = {
      {"a repeatable one, caret at the start: before", "doc(sec(head('H') {list(item('x') item('ab'))}))",
       {1, 2, 1, 1}, {1, 2, 1, 1}, 0, "doc(sec(head('H') {list(item('x') item('ab'))}))", true},
      {"at the end: after", "doc(sec(head('H') {list(item('x') item('ab'))}))", {1, 2, 1, 1}, {1, 2, 1, 1}, 2,
       "doc(sec(head('H') {list(item('ab') item('x'))}))", true},
      {"inside its text: between the halves", "doc(sec(head('H') {list(item('x') item('ab'))}))", {1, 2, 1, 1},
       {1, 2, 1, 1}, 1, "doc(sec(head('H') {list(item('a') item('x') item('b'))}))", true},
      {"one of the same definition that does not repeat: replaced", "doc(sec(head('N')) sec(head('H')))", {1, 1},
       {1, 1}, -1, "doc(sec(head('N')) sec(head('H')))", true},
      {"another definition the place admits: after the unit chosen", "doc(+note('n') sec(head('H')))", {1}, {1}, -1,
       "doc(sec(head('H')) +note('n'))", true},
      {"one of the same definition in a group that repeats, caret at the start: a repetition before",
       "doc(sec(head('H') {para('p')} {para('q')}))", {1, 2, 1}, {1, 2, 1}, 0,
       "doc(sec(head('H') {para('p')} {para('q')}))", true},
      {"at the end: a repetition after", "doc(sec(head('H') {para('p')} {para('q')}))", {1, 2, 1}, {1, 2, 1}, 1,
       "doc(sec(head('H') {para('q')} {para('p')}))", true},
      {"one the place refuses", "doc(sec(head('H') fig(-)) sec(head('K')))", {1, 2}, {1, 1}, -1,
       "doc(sec(head('H')) sec(head('K')))", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.clip);
    Stand(c.clipAt);
    // Fills the store and also leaves a cut as the last record, which a refused paste must not
    // replace.
    Run(MkEditCmd::kCutUnit);
    ASSERT_NE(exports->GetClipUnit(), nullptr);
    if (c.caret >= 0)
      CaretAt(c.at, c.caret);
    else
      Stand(c.at);
    // Beeps are counted from here, so only those of the paste enter the comparison.
    const int beeps = Beeps();
    // A refusal also shows a message, which has to be announced to the script before the paste
    // runs.
    if (!c.placed) script.ExpectMessage();
    Run(MkEditCmd::kPasteUnit);
    EXPECT_EQ(Doc(), c.after);
    EXPECT_EQ(Beeps() - beeps, c.placed ? 0 : 2) << "a refusal beeps in the paste and for the command";
    EXPECT_EQ(LastCommand(), c.placed ? MkEditCmd::kPasteUnit : MkEditCmd::kCutUnit)
        << "a refused paste keeps the record in force";
    EXPECT_NE(exports->GetClipUnit(), nullptr) << "the store keeps its unit";
    // The control points to an item of this row's document, which the next Open replaces.
    control.reset();
  }
}

TEST_F(ClipboardTest, APasteWithAnEmptyStoreChangesNothing) {
  Open("doc(sec(head('H') {list(item('a'))}))");
  Stand({1, 2, 1, 1});
  // Makes a record first, so the check at the end can tell that the failed paste left it in force.
  RunWith(15250, Node({1, 2, 2, 1}));
  Run(MkEditCmd::kPasteUnit);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(LastCommand(), 15250);
}

// Every recorded command undone, then redone where its inverse leads back; the others only go
// back to their position.
TEST_F(ClipboardTest, EveryRecordedCommandUndoneAndRedone) {
  using Step = std::function<void(ClipboardTest&)>;
  // Shared by the rows that need two neighbouring items to insert between, remove, paste beside or
  // merge.
  const char* const items = "doc(sec(head('H') {list(item('a') item('b'))}))";
  const struct {
    const char* name;
    const char* document;
    // Each step gets the fixture as its argument and captures nothing. The comma operator runs its
    // left side first, so the position is set before the command.
    Step run;
    const char* after;
    // False only for 1854, where Undo moves the position back and leaves the inserted item in
    // place.
    bool redoes;
  } cases[] = {
      {"15000", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 2}), t.RunWith(15000, t.Node({1, 2, 2, 1})); },
       "doc(sec(head('H') {list(item('a') item('') item('b'))}))", true},
      {"15250", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 1}), t.RunWith(15250, t.Node({1, 2, 2, 1})); },
       "doc(sec(head('H') {list(item('a') item('') item('b'))}))", true},
      {"15500", "doc(sec(head('H')))",
       [](ClipboardTest& t) { t.Stand({1}), t.RunWith(15500, t.m.model->GetTreeRoot()->InclusionChildAt(1)); },
       "doc(+note('') sec(head('H')))", true},
      {"15750", "doc(sec(head('H')))",
       [](ClipboardTest& t) { t.Stand({1}), t.RunWith(15750, t.m.model->GetTreeRoot()->InclusionChildAt(1)); },
       "doc(sec(head('H')) +note(''))", true},
      {"1918", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 2}), t.Run(MkEditCmd::kDeleteUnit); },
       "doc(sec(head('H') {list(item('a'))}))", true},
      {"1920, whatever the store holds by the undo", items,
       [](ClipboardTest& t) {
         t.Stand({1, 2, 1, 2}), t.Run(MkEditCmd::kCutUnit);
         // Replaces the cut item in the store with head('H'). If Undo took its unit from the store
         // and not from the record, the wrong one would come back.
         t.Stand({1, 1}), t.Run(MkEditCmd::kCopyUnit);
       },
       "doc(sec(head('H') {list(item('a'))}))", true},
      {"1921", items,
       [](ClipboardTest& t) {
         t.Stand({1, 2, 1, 1}), t.Run(MkEditCmd::kCopyUnit);
         // Offset 1 is the end of the text 'b', so the copy of item('a') lands after that item and
         // does not split it.
         t.CaretAt({1, 2, 1, 2}, 1), t.Run(MkEditCmd::kPasteUnit);
       },
       "doc(sec(head('H') {list(item('a') item('b') item('a'))}))", true},
      {"1921 that replaced a unit", "doc(sec(head('N')) sec(head('H')))",
       [](ClipboardTest& t) {
         t.Stand({1, 1}), t.Run(MkEditCmd::kCopyUnit);
         // The place takes one head, so the pasted one replaces head('H'). Undo then has to bring
         // the replaced unit back as well as remove the new one.
         t.Stand({2, 1}), t.Run(MkEditCmd::kPasteUnit);
       },
       "doc(sec(head('N')) sec(head('N')))", true},
      {"1854", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 1}), t.RunWith(1854, t.Node({1, 2, 2, 1})); },
       "doc(sec(head('H') {list(item('a') item('') item('b'))}))", false},
      {"1903", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 1}), t.ReturnAt(1); },
       "doc(sec(head('H') {list(item('a') item('') item('b'))}))", true},
      {"1963", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 2}), t.Run(MkEditCmd::kMergeUp); },
       "doc(sec(head('H') {list(item('ab'))}))", true},
      {"1964", items, [](ClipboardTest& t) { t.Stand({1, 2, 1, 1}), t.Run(MkEditCmd::kMergeDown); },
       "doc(sec(head('H') {list(item('ab'))}))", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.document);
    const std::string before = Doc();
    c.run(*this);
    // Lets the caret control go before Undo, which may take away the item it points to.
    control.reset();
    ASSERT_EQ(Doc(), c.after);
    ASSERT_NE(editor->GetLastRecord(), nullptr);
    Run(MkEditCmd::kUndo);
    if (!c.redoes) {
      EXPECT_EQ(Doc(), c.after) << "only the position goes back";
      continue;
    }
    EXPECT_EQ(Doc(), before) << "undone";
    // Undo records its own inverse. That is what makes the next Undo a redo, so there is no
    // separate redo command to test.
    ASSERT_NE(editor->GetLastRecord(), nullptr) << "the inverse is recorded";
    Run(MkEditCmd::kUndo);
    EXPECT_EQ(Doc(), c.after) << "redone";
    EXPECT_EQ(Beeps(), 0);
  }
}

}  // namespace

namespace {

TEST_F(ClipboardTest, AUnitRemovedElsewhereResetsAPositionInsideIt) {
  const struct {
    const char* name;
    // Relative to the current item at 1, 2, 1, 1: the path 1, 2 is the group around its list, and
    // 1, 1 is the head beside that group.
    std::initializer_list<std::int32_t> removed;
    bool resets;
  } cases[] = {
      {"an ancestor of the current unit", {1, 2}, true},
      {"the current unit", {1, 2, 1, 1}, true},
      {"a unit beside the item's parent", {1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open("doc(sec(head('H') {list(item('a'))}))");
    Stand({1, 2, 1, 1});
    // Only the notice is sent and the unit stays in the document, so the test sees the editor's
    // answer to the notice alone.
    editor->Machine(MkEditCmd::kUnitRemoved, MkMake<MkMachineData>(static_cast<vinstance*>(At(c.removed))));
    // A reset is posted and not run at once, so it shows as at least one event drained from the
    // queue. For the unit beside, the queue must be empty.
    EXPECT_EQ(veventQueue::Main().Drain() > 0, c.resets) << "1812 posted";
    // Works off what the reset itself may have posted, so that the next row starts with an empty
    // queue.
    Drain();
  }
}

}  // namespace
