// The walker over a small tree: each move as a table row (where it ends, or what the owner is
// told when it fails, the position then unchanged), publishing to the active context, and
// Normalize on an item and on a group whose first member it makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkDataView.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/MkSquirrel.h"

namespace {

// Stands for the control that owns the walker and records the failure notices it is sent.
class SquirrelOwner : public MkVControl {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// The tree is a doc with two sections, of three and two paragraphs, and a closing note. Paths
// count children from 1: {1, 3} is the paragraph 'c', {1, 1, 1} the text item inside 'a', {3} the
// note, and the empty path the doc itself.
class SquirrelTest : public ::testing::Test {
 protected:
  SquirrelTest() {
    para = m.Element("para");
    note = m.Element("note");
    // The inner elements are made first, because each content model refers to the elements it
    // admits.
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence, {Star(para)});
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(sec), Opt(note)});
    top = UnitBuilder::Build(m.Build(doc), "doc(sec(para('a') para('b') para('c')) sec(para('d') para('e')) note('n'))");
    owner.Init();
    // The walker is made by its class name through the data view factory, with the active context
    // it publishes to and the owner it reports to.
    walker.reset(vcast<MkSquirrel>(
        MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, &owner})));
  }
  ~SquirrelTest() override {
    // The walker goes first, while the tree, the context and the owner it was working with still
    // exist.
    walker.reset();
    if (top) top->DeleteTree(0);
  }
  MkDataDSU* At(std::initializer_list<std::int32_t> path) { return UnitAt(top, path); }

  UnitModel m;
  MkElement* para = nullptr;
  MkElement* note = nullptr;
  MkElement* sec = nullptr;
  MkElement* doc = nullptr;
  MkDataDSU* top = nullptr;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  SquirrelOwner owner;
  MkOwner<MkSquirrel> walker;
};

TEST_F(SquirrelTest, EachMoveEndsWhereItShouldOrRestoresTheUnitAndTellsTheOwner) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> start;
    std::int32_t command;
    std::vector<std::int32_t> end;  // the start again when it fails
    std::int32_t told;              // 0: nothing
  };
  // A move may cross into the neighbouring section: from {1, 3} the next paragraph is {2, 1}. From
  // {2, 2} the climb meets the note, which is not a section, so the move fails. Failing to step
  // out at the top is told as 1805, every other failure here as 1804, and that includes a command
  // the walker does not know.
  const Case cases[] = {
      {"next same sibling", {1, 1}, 1952, {1, 2}, 0},
      {"next same into the next section", {1, 3}, 1952, {2, 1}, 0},
      {"previous same back to the last of the first section", {2, 1}, 1953, {1, 3}, 0},
      {"next same at the last: a note follows, the climb fails", {2, 2}, 1952, {2, 2}, 1804},
      {"step out to the section", {1, 2}, 1954, {1}, 0},
      {"step out at the top", {}, 1954, {}, 1805},
      {"step in to the first paragraph", {1}, 1955, {1, 1}, 0},
      {"step in on a text-only element", {1, 1}, 1955, {1, 1}, 1804},
      {"next text: the next paragraph", {1, 1}, 1956, {1, 2}, 0},
      {"next text: across the section", {1, 3}, 1956, {2, 1}, 0},
      {"next text at the end", {3}, 1956, {3}, 1804},
      {"next text from a text item looks one level up", {1, 1, 1}, 1956, {1, 2}, 0},
      {"previous text: across the section", {2, 1}, 1957, {1, 3}, 0},
      {"previous text at the start", {1, 1}, 1957, {1, 1}, 1804},
      {"text inside", {1}, 1958, {1, 1}, 0},
      {"a command it does not take", {1}, 1900, {1}, 1804},
  };
  for (const Case& c : cases) {
    // The paths are vectors, which At cannot take because it wants an initializer list, so they
    // are followed here child by child. An empty path stays at the top.
    MkDataDSU* start = top;
    for (std::int32_t p : c.start) start = vcast<MkDataDSU>(start->ChildAt(p));
    MkDataDSU* end = top;
    for (std::int32_t p : c.end) end = vcast<MkDataDSU>(end->ChildAt(p));
    ASSERT_TRUE(start && end) << c.name;
    // Setting the unit in the context does not by itself position the walker in this test; the
    // change command that follows makes it take the unit over. The assertion after it ensures that
    // each case really begins at its start.
    context->SetUnit(start, nullptr);
    walker->Machine(MkEditCmd::kContextChanged);
    ASSERT_EQ(walker->GetCurrent(), start) << c.name;
    // Cleared after the walker is positioned, so that only what the move itself reports is
    // compared.
    owner.heard.clear();
    walker->Machine(c.command);
    EXPECT_EQ(walker->GetCurrent(), end) << c.name << ": " << Spell(walker->GetCurrent());
    EXPECT_EQ(context->GetUnit(), end) << c.name << ": a move is published, a failure is not";
    EXPECT_EQ(owner.heard, c.told ? std::vector<std::int32_t>{c.told} : std::vector<std::int32_t>{}) << c.name;
  }
}

// Following the context is not a move: the walker takes over the new unit and sends its owner
// nothing.
TEST_F(SquirrelTest, TheContextChangingIsFollowedAndNeverReported) {
  context->SetUnit(At({2}), nullptr);
  walker->Machine(MkEditCmd::kContextChanged);
  EXPECT_EQ(walker->GetCurrent(), At({2}));
  EXPECT_TRUE(owner.heard.empty());
}

// Normalize returns the unit it settled on and also makes it the walker's current one, so both are
// checked.
TEST_F(SquirrelTest, NormalizePutsAnItemOnItsElementAndMakesAGroupsFirstMember) {
  EXPECT_EQ(walker->Normalize(At({1, 2, 1})), At({1, 2})) << "a text item: its paragraph";
  EXPECT_EQ(walker->GetCurrent(), At({1, 2}));
  EXPECT_EQ(walker->Normalize(At({2})), At({2})) << "a named element stays";

  // A list of one anonymous group (item, item): the group's first member is made.
  UnitModel g;
  MkElement* item = g.Element("item");
  MkElement* group = g.Group(MkConnector::kSequence, {Plus(item)});
  MkElement* list = g.Element("list", MkContentType::kModelGroup, MkConnector::kSequence, {Plus(group)});
  // A separate model is needed because the fixture's has no anonymous group. The empty braces
  // build that group without members.
  MkDataDSU* listUnit = UnitBuilder::Build(g.Build(list), "list({})");
  ASSERT_TRUE(listUnit);
  MkDataDSU* groupUnit = UnitAt(listUnit, {1});
  ASSERT_TRUE(groupUnit);
  // The group must be empty beforehand; otherwise the member found below could have been there
  // already and would not prove that Normalize made it.
  ASSERT_EQ(groupUnit->ChildCount(), 0);
  MkDataDSU* made = walker->Normalize(groupUnit);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetParent(), groupUnit);
  EXPECT_EQ(Spell(made).substr(0, 4), "item");
  EXPECT_EQ(walker->GetCurrent(), made);
  // The fixture deletes only its own tree, so this second one, with the member made in it, is
  // deleted here.
  listUnit->DeleteTree(0);
}

}  // namespace
