// Element insertion over a small model: where each command places the new element, the units
// made on the way to it, the marker of an EMPTY element, and a refusal that keeps the record in
// force.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tests/views/EditMgrStructureSupport.h"

namespace {

// Checks element insertion by comparing whole documents in a compact spelling, where braces
// enclose one repetition of a group, a plus sign marks an included element and an asterisk is the
// marker in an EMPTY one. A test opens a spelled document, stands on a unit by its path, runs a
// command with the definition of the element to insert, and compares the resulting tree, the
// current unit, the recorded command and the beeps. Definition paths and unit paths are separate:
// {1, 2, 2} as a definition is the list in the group, whichever repetition the caret is in.
constexpr const char* kTwoParas = "doc(sec(head('H') {para('one')} {para('two')}))";

class InsertTest : public StructureTest {};

TEST_F(InsertTest, EachInsertPlacesItsElementAndMakesItCurrent) {
  const struct {
    const char* name;
    std::initializer_list<std::int32_t> at;
    std::int32_t command;
    std::initializer_list<std::int32_t> definition;  // -1 for the inclusion note
    const char* after;
    const char* current;
  } cases[] = {
      {"before the branch the caret is in, in a repetition of its group", {1, 3, 1}, 15000, {1, 2, 2},
       "doc(sec(head('H') {para('one')} {list(item(''))} {para('two')}))", "list(item(''))"},
      {"after it", {1, 2, 1}, 15250, {1, 2, 2},
       "doc(sec(head('H') {para('one')} {list(item(''))} {para('two')}))", "list(item(''))"},
      {"an element below a member: the units on the way are made", {1, 3, 1}, 15250, {1, 2, 2, 1},
       "doc(sec(head('H') {para('one')} {para('two')} {list(item(''))}))", "item('')"},
      {"an EMPTY element gets its marker", {1, 3, 1}, 15250, {1, 3},
       "doc(sec(head('H') {para('one')} {para('two')} fig(*)))", "fig(*)"},
      {"an included element before the current unit", {1, 3, 1}, 15500, {-1},
       "doc(sec(head('H') {para('one')} {+note('') para('two')}))", "+note('')"},
      {"an included element after it", {1, 3, 1}, 15750, {-1},
       "doc(sec(head('H') {para('one')} {para('two') +note('')}))", "+note('')"},
      {"add after from the definition window", {1, 2, 1}, 1854, {1, 2, 1},
       "doc(sec(head('H') {para('one')} {para('')} {para('two')}))", "para('')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening the document afresh keeps one row's insertion out of the next row's paths.
    Open(kTwoParas);
    Stand(c.at);
    // The first index is read to spot the -1 row, so a definition path here must not be empty.
    MkEddData* definition = *c.definition.begin() == -1 ? m.model->GetTreeRoot()->InclusionChildAt(1) : Node(c.definition);
    ASSERT_NE(definition, nullptr);
    RunWith(c.command, definition);
    EXPECT_EQ(Doc(), c.after);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(LastCommand(), c.command) << "recorded";
    EXPECT_EQ(Beeps(), 0);
  }
}

// The same command is refused and then accepted. A sec that already has its head cannot take
// another, so it beeps and records nothing. At the document's element a new sec goes in before the
// existing one, its required head is made with it, and the sec, not the head, becomes current.
TEST_F(InsertTest, AddChildPutsTheElementFirstInTheCurrentUnit) {
  Open("doc(sec(head('H')) sec(head('K')))");
  Stand({2});
  RunWith(MkEditCmd::kAddChildInsert, Node({1, 1}));
  EXPECT_EQ(LastCommand(), 0) << "a second head has no place";
  EXPECT_EQ(Beeps(), 1);
  Open("doc(sec(head('H')))");
  Stand({});
  RunWith(MkEditCmd::kAddChildInsert, Node({1}));
  EXPECT_EQ(Doc(), "doc(sec(head('')) sec(head('H')))");
  EXPECT_EQ(Current(), "sec(head(''))");
  EXPECT_EQ(LastCommand(), MkEditCmd::kAddChildInsert);
}

TEST_F(InsertTest, ARefusedInsertKeepsTheRecordInForce) {
  Open(kTwoParas);
  Stand({1, 2, 1});
  RunWith(15250, Node({1, 2, 2}));
  ASSERT_EQ(LastCommand(), 15250);
  const std::string before = Doc();
  RunWith(15250, Node({1}));  // a sec has no place inside a sec
  EXPECT_EQ(Doc(), before);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(LastCommand(), 15250) << "the insert before stays undoable";
  // Undo shows that the surviving record still works: it takes out the list together with the
  // repetition made for it.
  Run(MkEditCmd::kUndo);
  EXPECT_EQ(Doc(), kTwoParas);
}

// The sibling is a fresh element of the current unit's kind, not a copy: before sec(head('K'))
// comes a sec with an empty head.
TEST_F(InsertTest, ANewSiblingBeforeARepeatableElementWithContentOnly) {
  Open(kTwoParas);
  Stand({1, 1});
  Run(MkEditCmd::kNewElementBefore);
  EXPECT_EQ(Doc(), kTwoParas) << "head does not repeat";
  EXPECT_EQ(Beeps(), 1);
  Open("doc(sec(head('H') {para('one')} {para('two')}) sec(head('K')))");
  Stand({1, 3, 1});
  Run(MkEditCmd::kDeleteUnit);  // a record that the sibling must drop
  // Confirms that a record is in force, so that its absence at the end can be put down to the new
  // sibling.
  ASSERT_EQ(LastCommand(), MkEditCmd::kDeleteUnit);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')}) sec(head('K')))");
  EXPECT_EQ(Current(), "para('one')");
  Stand({2});
  Run(MkEditCmd::kNewElementBefore);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('one')}) sec(head('')) sec(head('K')))");
  EXPECT_EQ(editor->GetLastRecord(), nullptr) << "not recorded: the record in force went";
}

}  // namespace
