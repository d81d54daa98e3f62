// Return's next repetition at the start, middle and end of a text, in an inclusion and in an
// or-group; the first child; the cycle through an or-group's alternatives both ways; the wrap of
// a selection; merge and split.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tests/views/EditMgrStructureSupport.h"
#include "views/MkEditControl.h"

namespace {

// The documents are written as text: parentheses hold an element's children, braces a group,
// quotes a text, and a plus sign marks an included element. A path counts children from one,
// starting below the root, and a group takes a level of its own. In doc(sec(head('H')
// {para('x')})) the path {1, 2, 1} goes through sec and its group to para.
class CreateTest : public StructureTest {};

// A text control of an item with a selection, which a text view without a window cannot hold.
class SelectingControl : public MkVControl, public MkEditControl {
 public:
  SelectingControl(MkDataDSU* item, std::int32_t from, std::int32_t to) : m_item(item), m_from(from), m_to(to) {
    Init();
  }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  // The fixed length fits 'abcd', the text of the wrap test. A test on another text needs another
  // length here.
  std::int32_t TextLength() const override { return 4; }
  std::pair<std::int32_t, std::int32_t> Selection() const override { return {m_from, m_to}; }

 private:
  MkDataDSU* m_item;
  std::int32_t m_from;
  std::int32_t m_to;
};

TEST_F(CreateTest, ReturnSplitsAtTheCaretOrMovesOn) {
  // Each row gives the document, the path of the unit to stand on, the caret offset for Return and
  // the expected outcome. With the caret at 3, 'onetwo' becomes 'one' and 'two', and the unit with
  // the second half is current. At 0 the new empty unit is current instead.
  const struct {
    const char* name;
    const char* document;
    std::initializer_list<std::int32_t> at;
    std::int32_t caret;
    const char* after;
    const char* current;
    bool recorded;
  } cases[] = {
      {"in the middle: the rest goes into a new repetition of the group", "doc(sec(head('H') {para('onetwo')}))",
       {1, 2, 1}, 3, "doc(sec(head('H') {para('one')} {para('two')}))", "para('two')", true},
      {"at the very start: a new empty one before, nothing moves", "doc(sec(head('H') {para('onetwo')}))",
       {1, 2, 1}, 0, "doc(sec(head('H') {para('')} {para('onetwo')}))", "para('')", true},
      {"at the end: a new empty one after", "doc(sec(head('H') {para('onetwo')}))", {1, 2, 1}, 6,
       "doc(sec(head('H') {para('onetwo')} {para('')}))", "para('')", true},
      {"a repeatable member splits itself", "doc(sec(head('H') {list(item('ab'))}))", {1, 2, 1, 1}, 1,
       "doc(sec(head('H') {list(item('a') item('b'))}))", "item('b')", true},
      {"at the end of an included element: no split, on to the next unit", "doc(+note('n') sec(head('H')))", {1}, 1,
       "doc(+note('n') sec(head('H')))", "sec(head('H'))", false},
      {"inside an included element: it splits", "doc(+note('no') sec(head('H')))", {1}, 1,
       "doc(+note('n') +note('o') sec(head('H')))", "+note('o')", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.document);
    Stand(c.at);
    ReturnAt(c.caret);
    EXPECT_EQ(Doc(), c.after);
    EXPECT_EQ(Current(), c.current);
    // Where Return only moves on, the tree stays as it was and no record is expected, which shows
    // here as command 0.
    EXPECT_EQ(LastCommand(), c.recorded ? MkEditCmd::kCreateNext : 0);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(CreateTest, CreateChildStepsInOrMakesTheFirstMember) {
  Open("doc(sec(head('H')))");
  // The empty path stands on the root itself, so the child stepped into is sec.
  Stand({});
  Run(MkEditCmd::kCreateChild);
  EXPECT_EQ(Current(), "sec(head('H'))") << "the child there is stepped into";
  Open("doc(sec(head('H') {list(item('a'))}))");
  Stand({1, 2, 1, 1});
  Run(MkEditCmd::kCreateChild);
  EXPECT_EQ(Beeps(), 1) << "text content has no child";
  Open("doc(sec(head('H') fig(-)))");
  Stand({1, 2});
  Run(MkEditCmd::kCreateChild);
  EXPECT_EQ(Doc(), "doc(sec(head('H') fig(*)))") << "an EMPTY element's marker";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(CreateTest, CycleReplacesAnEmptyAlternativeBothWays) {
  Open("doc(sec(head('H') {para('')}))");
  Stand({1, 2, 1});
  // The list that replaces the empty para comes with a first empty item. Cycling back then has to
  // drop both to give the single para again.
  Run(MkEditCmd::kCycle);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {list(item(''))}))");
  EXPECT_EQ(Current(), "list(item(''))");
  Run(MkEditCmd::kCycleBack);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('')}))");
  EXPECT_EQ(Current(), "para('')");
  EXPECT_EQ(Beeps(), 0);
  Open("doc(sec(head('H') {para('x')}))");
  Stand({1, 2, 1});
  Run(MkEditCmd::kCycle);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('x')}))") << "an alternative with content stays";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(CreateTest, WrapTakesTheSelectionOrGoesInAtTheCaret) {
  Open("doc(sec(head('H') {para('abcd')}))");
  // The note is an inclusion of the root, so its definition is taken from there and not from the
  // para's own content.
  MkEddData* noteDefinition = m.model->GetTreeRoot()->InclusionChildAt(1);
  MkDataDSU* text = At({1, 2, 1, 1});
  // The selection runs from offset 1 up to but not including 3: 'a' stays before the note, 'bc'
  // goes into it and 'd' follows.
  SelectingControl selected(text, 1, 3);
  editor->SetFocusControl(&selected);
  RunWith(MkCmd::kInsertList4, noteDefinition);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('a' +note('bc') 'd')}))");
  EXPECT_EQ(Current(), "+note('bc')");
  EXPECT_EQ(LastCommand(), MkCmd::kInsertList4);
  Run(MkEditCmd::kUndo);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('abcd')}))");
  // The text is looked up again by its path, so the test does not rely on the earlier pointer
  // outliving the wrap and its undo.
  text = At({1, 2, 1, 1});
  SelectingControl caret(text, 2, 2);
  editor->SetFocusControl(&caret);
  RunWith(MkCmd::kInsertList4, noteDefinition);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('ab' +note('') 'cd')}))") << "no selection: at the caret";
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(CreateTest, MergeJoinsNeighboursOfOneDefinitionAndSplitMakesTwoParents) {
  Open("doc(sec(head('H') {list(item('one') item('two'))}))");
  Stand({1, 2, 1, 2});
  Run(MkEditCmd::kMergeUp);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {list(item('onetwo'))}))");
  EXPECT_EQ(LastCommand(), MkEditCmd::kMergeUp);
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetPosOffset(), 3) << "where the merged text began";
  // The joined item is now the only one in the list, so a second merge up finds no neighbour and
  // beeps.
  Run(MkEditCmd::kMergeUp);
  EXPECT_EQ(Beeps(), 1) << "nothing of the definition before it";

  Open("doc(sec(head('H') {list(item('one') item('two'))}))");
  Stand({1, 2, 1, 1});
  Run(MkEditCmd::kMergeDown);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {list(item('onetwo'))}))");
  EXPECT_EQ(editor->GetLastRecord()->GetPosOffset(), 3) << "where the former text ended";

  // The record in force names the unit a merge takes away: it goes, and nothing reads it.
  for (std::int32_t command : {MkEditCmd::kMergeUp, MkEditCmd::kMergeDown}) {
    SCOPED_TRACE(command);
    Open("doc(sec(head('H') {list(item('onetwo'))}))");
    Stand({1, 2, 1, 1});
    // Return at 3 splits the item and leaves a record in force, so the merge that follows starts
    // with one that concerns these same items.
    ReturnAt(3);
    ASSERT_EQ(Doc(), "doc(sec(head('H') {list(item('one') item('two'))}))");
    // Merge up starts from the second item and merge down from the first, so both join the same
    // pair.
    Stand({1, 2, 1, command == MkEditCmd::kMergeUp ? 2 : 1});
    Run(command);
    EXPECT_EQ(Doc(), "doc(sec(head('H') {list(item('onetwo'))}))");
    EXPECT_EQ(LastCommand(), command);
  }

  Open("doc(sec(head('H') {para('one')} {para('two')}))");
  RunWith(15250, Node({1, 2, 2}));
  // The path leads to the para in the sec's second group. The split divides the sec, not the
  // group: the second part takes that group and gets an empty head of its own.
  Stand({1, 3, 1});
  Run(MkEditCmd::kSplitParent);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')}) sec(head('') {para('two')}))");
  EXPECT_EQ(Current(), "para('two')");
  ASSERT_NE(editor->GetLastRecord(), nullptr) << "recorded: Undo joins the parts again";
  EXPECT_EQ(LastCommand(), MkEditCmd::kSplitParent);
  Run(MkEditCmd::kUndo);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')} {para('two')}))");
  // The first Undo left a record of its own, so this one reverts the joining and gives the two
  // secs again.
  Run(MkEditCmd::kUndo);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')}) sec(head('') {para('two')}))") << "and again splits them";
  // At the start of the parent nothing splits off: no empty first part.
  Stand({1, 1});
  // Earlier steps may have beeped already, so the refusal is measured against the count taken just
  // before it.
  const int beeps = Beeps();
  Run(MkEditCmd::kSplitParent);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')}) sec(head('') {para('two')}))");
  EXPECT_EQ(Beeps(), beeps + 1);
}

}  // namespace
