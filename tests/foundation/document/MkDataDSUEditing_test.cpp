// The structural edits of the document tree over one small DTD, each checked on the whole tree
// afterwards: merges and joins, removal with its repair, moves, and the splits of text items and
// of units at a cursor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dtd/MkAttInst.h"
#include "foundation/base/MkVControl.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;

// doc  (title, sec+, back?, alt?)
// sec  (title, (p | fig)*)      the body group is anonymous and repeats
// p    (#PCDATA | em | b)*      mixed content
// back (note & ref)             alt (x | y)
// fig  EMPTY; title, em, b, note, ref, x, y #PCDATA
class Editing : public ::testing::Test {
 public:
  // Members are made before the elements that contain them, because each content model takes
  // pointers to its members; doc comes last and is the root handed to Build. The title element is
  // shared by sec and doc.
  Editing() {
    MkElement* title = m.Element("title");
    MkElement* em = m.Element("em");
    MkElement* b = m.Element("b");
    MkElement* p = m.Element("p", kMixed, kChoice, {Star(em), Star(b)});
    MkElement* fig = m.Element("fig", kEmpty);
    // The group has no name, and in the tree spellings its units appear as bare braces: each
    // repeat of it in a sec is one {...} holding a p or a fig.
    MkElement* body = m.Group(kChoice, {{p}, {fig}});
    MkElement* sec = m.Element("sec", kModelGroup, kSequence, {{title}, Star(body)});
    MkElement* note = m.Element("note");
    MkElement* ref = m.Element("ref");
    MkElement* back = m.Element("back", kModelGroup, kAllOf, {{note}, {ref}});
    MkElement* x = m.Element("x");
    MkElement* y = m.Element("y");
    MkElement* alt = m.Element("alt", kModelGroup, kChoice, {{x}, {y}});
    MkElement* doc = m.Element("doc", kModelGroup, kSequence, {{title}, Plus(sec), Opt(back), Opt(alt)});
    m.Build(doc);
  }

  // Parses the spelling against the root definition and leaves the tree in the fixture's root.
  // Callers work with the plain pointer and do not delete it.
  MkDataDSU* Build(const char* text) {
    root.root = UnitBuilder::Build(m.model->GetTreeRoot(), text);
    return root.root;
  }
  MkEddData* P() { return m.Node({2, 2, 1}); }
  // Paths count from 1: the second member of doc is sec, its second is the anonymous group, the
  // group's first is p, and p's first is em. B below is p's second.
  MkEddData* Em() { return m.Node({2, 2, 1, 1}); }
  MkEddData* B() { return m.Node({2, 2, 1, 2}); }

  // The entity the references name: references share the name, never own it.
  MkHandle entityName{"r"};
  UnitModel m;
  // Declared last and so destroyed first: the units go while their definitions in m and the name
  // their references point to still exist.
  UnitTree root;
};

// ---- the table ---------------------------------------------------------------------------------

struct EditCase {
  const char* name;
  // Written in the same notation as the expected result. It must match what Spell produces
  // character for character, since the runner compares the freshly built tree with it before
  // editing.
  const char* before;
  std::function<void(Editing&, MkDataDSU* doc)> edit;
  const char* after;
};

// Positions count from 1 and include text items and group units: {2, 2, 1, 2} is the second child
// of the p in the first group of the first sec. An edit that adds or removes siblings shifts later
// paths, so cases fetch units beforehand or work the shift in.
MkDataDSU* At(MkDataDSU* doc, std::initializer_list<std::int32_t> positions) {
  return UnitAt(doc, positions);
}

const EditCase kEditCases[] = {
    {"neighbouring texts join, texts apart stay apart",
     "doc(title('T') sec(title('A') {p('a' 'b' em('x') 'c' 'd')}))",
     [](Editing&, MkDataDSU* doc) {
       // The em in the middle is the boundary: 'a' and 'b' become one item and so do 'c' and 'd',
       // but 'b' and 'c' are never joined across it.
       At(doc, {2, 2, 1})->JoinAdjacentText();
     },
     "doc(title('T') sec(title('A') {p('ab' em('x') 'cd')}))"},
    {"a merge keeps one unit of a member that does not repeat; the rest follows the model",
     "doc(title('T') sec(title('A') {p('1')}) sec(title('B') {p('2')}))",
     [](Editing&, MkDataDSU* doc) { At(doc, {2})->MergeFrom(At(doc, {3})); },
     "doc(title('T') sec(title('AB') {p('1')} {p('2')}))"},
    {"a merge of mixed content keeps text and elements in their order",
     "doc(title('T') sec(title('A') {p('a' em('x') 'b')} {p('c' b('y') 'd')}))",
     [](Editing&, MkDataDSU* doc) {
       // The last text of the target and the first of the source meet and become 'bc'. The source
       // p is gone afterwards, but the group that held it stays as an empty {}.
       At(doc, {2, 2, 1})->MergeFrom(At(doc, {2, 3, 1}));
     },
     "doc(title('T') sec(title('A') {p('a' em('x') 'bc' b('y') 'd')} {}))"},
    {"a merge into a unit inside the other one is refused", "doc(title('T') sec(title('A')))",
     [](Editing&, MkDataDSU* doc) {
       // The title lies inside the sec it is asked to absorb; carrying this out would put a unit
       // into its own descendant.
       At(doc, {2, 1})->MergeFrom(At(doc, {2}));
     },
     "doc(title('T') sec(title('A')))"},
    {"a unit joins the unit of its element before it", "doc(title('T') sec(title('A')) sec(title('B')))",
     [](Editing&, MkDataDSU* doc) { EXPECT_EQ(doc->JoinWithPrevious(At(doc, {3})), At(doc, {2})); },
     "doc(title('T') sec(title('AB')))"},
    {"a unit joins the unit of its element after it", "doc(title('T') sec(title('A')) sec(title('B')))",
     [](Editing&, MkDataDSU* doc) { EXPECT_EQ(At(doc, {2})->ParentJoinNext(), At(doc, {2})); },
     "doc(title('T') sec(title('AB')))"},
    {"the first unit has nothing to join before it", "doc(title('T') sec(title('A')) sec(title('B')))",
     [](Editing&, MkDataDSU* doc) { EXPECT_EQ(doc->JoinWithPrevious(At(doc, {2})), nullptr); },
     "doc(title('T') sec(title('A')) sec(title('B')))"},
    {"a join crosses into the previous repeat of the parent",
     "doc(title('T') sec(title('A') {p('1')} {p('2')}))",
     [](Editing&, MkDataDSU* doc) {
       // The p is the first child of its group, so there is nothing to join inside it. The search
       // goes on in the group before and finds the p with '1'.
       At(doc, {2, 3})->JoinWithPrevious(At(doc, {2, 3, 1}));
     },
     "doc(title('T') sec(title('A') {p('12')} {}))"},
    {"anonymous group units with two elements between them do not join",
     "doc(title('T') sec(title('A') {p('1')} {fig(-)}))",
     [](Editing&, MkDataDSU* doc) {
       // Joined, the group would hold a p and a fig, but one repeat of the choice takes a single
       // element. In the next case the second group is empty, so one element remains and the join
       // goes through.
       EXPECT_EQ(At(doc, {2})->JoinWithPrevious(At(doc, {2, 3})), nullptr);
     },
     "doc(title('T') sec(title('A') {p('1')} {fig(-)}))"},
    {"anonymous group units with one element between them join",
     "doc(title('T') sec(title('A') {p('1')} {}))",
     [](Editing&, MkDataDSU* doc) {
       At(doc, {2, 3})->ParentJoinPrevious();
     },
     "doc(title('T') sec(title('A') {p('1')}))"},
    {"a unit goes in before and after a sibling", "doc(title('T') sec(title('A')))",
     [](Editing& e, MkDataDSU* doc) {
       // The pointer is fetched once because the first insertion moves this unit from position 2
       // to 3; repeating the path would reach the new sibling instead.
       MkDataDSU* sec = At(doc, {2});
       sec->InsertBefore(UnitBuilder::Build(e.m.Node({2}), "sec(title('0'))"));
       sec->InsertAfter(UnitBuilder::Build(e.m.Node({2}), "sec(title('B'))"));
       // Without a parent there is nowhere to go: the unit stays the caller's.
       UnitTree alone(UnitBuilder::Build(e.m.Node({2}), "sec"));
       alone->InsertAfter(At(doc, {2}));
       EXPECT_EQ(alone->ChildCount(), 0);
     },
     "doc(title('T') sec(title('0')) sec(title('A')) sec(title('B')))"},
    {"a text item has no element to join across the boundary",
     "doc(title('T') sec(title('A') {p(em('x') em('y'))}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* second = At(doc, {2, 2, 1, 2});
       // The first child of the second em is a text. Unlike the p in the earlier case it is not
       // joined with its counterpart in the previous em, so 'x' and 'y' stay apart.
       EXPECT_EQ(second->JoinWithPrevious(At(second, {1})), nullptr);
     },
     "doc(title('T') sec(title('A') {p(em('x') em('y'))}))"},
    {"a text split of a text item of another unit changes nothing",
     "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       // The insertion is refused, so the unit stays with the caller and needs an owner here. The
       // cases below pass a plain new unit because there the tree takes it.
       UnitTree em(new MkDataDSU(MkUnitKind::kElement, e.Em(), nullptr));
       // The text item is a child of the p, but the split is asked of the title. Both calls give
       // null and leave 'abc' whole.
       EXPECT_EQ(At(doc, {2, 1})->SplitTextInsert(em.root, At(doc, {2, 2, 1, 1}), 1), nullptr);
       EXPECT_EQ(At(doc, {2, 1})->SplitTextWrap(e.Em(), At(doc, {2, 2, 1, 1}), 1, 1), nullptr);
     },
     "doc(title('T') sec(title('A') {p('abc')}))"},
    {"a text split puts the unit between the halves", "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       auto* em = new MkDataDSU(MkUnitKind::kElement, e.Em(), nullptr);
       // The position counts the characters that stay in front: 1 leaves 'a' before the unit and
       // puts 'bc' behind it. The result is the very unit passed in.
       EXPECT_EQ(p->SplitTextInsert(em, At(p, {1}), 1), em);
     },
     "doc(title('T') sec(title('A') {p('a' em('') 'bc')}))"},
    {"a text split at 0 leaves an empty text before the unit", "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // Even with nothing in front, a text item remains before the new unit, so there is still a
       // place to type there.
       p->SplitTextInsert(new MkDataDSU(MkUnitKind::kElement, e.Em(), nullptr), At(p, {1}), 0);
     },
     "doc(title('T') sec(title('A') {p('' em('') 'abc')}))"},
    {"a text split at the end leaves an empty text after the unit",
     "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       p->SplitTextInsert(new MkDataDSU(MkUnitKind::kElement, e.Em(), nullptr), At(p, {1}), 3);
     },
     "doc(title('T') sec(title('A') {p('abc' em('') '')}))"},
    {"a new element goes into the middle of a text", "doc(title('T') sec(title('A') {p('abc' em('x'))}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // Here the unit is made from the definition instead of being passed in. The text behind it
       // gets 'c', and the em that followed the text keeps its place after that.
       MkDataDSU* b = p->SplitTextInsertNew(e.B(), At(p, {1}), 2);
       ASSERT_NE(b, nullptr);
       EXPECT_EQ(b->GetDefinition(), e.B());
     },
     "doc(title('T') sec(title('A') {p('ab' b('') 'c' em('x'))}))"},
    {"a new element of no member is refused and splits nothing", "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // The definition is that of title, which is no member of p. The refusal comes before the
       // text is touched, so no halves are left behind.
       EXPECT_EQ(p->SplitTextInsertNew(e.m.Node({1}), At(p, {1}), 2), nullptr);
     },
     "doc(title('T') sec(title('A') {p('abc')}))"},
    {"a wrap takes the characters after the position into the new element",
     "doc(title('T') sec(title('A') {p('abcd')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // Start 1 and length 2 cut the text into 'a', 'bc' and 'd'; the middle part becomes the
       // text of the new em.
       p->SplitTextWrap(e.Em(), At(p, {1}), 1, 2);
     },
     "doc(title('T') sec(title('A') {p('a' +em('bc') 'd')}))"},
    {"a wrap of length 0 puts no text into the new element", "doc(title('T') sec(title('A') {p('abcd')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // With length 0 nothing is taken: the em gets an empty text, and the rest, 'bcd', stays
       // behind it.
       p->SplitTextWrap(e.Em(), At(p, {1}), 1, 0);
     },
     "doc(title('T') sec(title('A') {p('a' +em('') 'bcd')}))"},
    {"a reference goes into the middle of a text", "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // The reference only points to the fixture's name, so that name has to outlive the tree.
       auto* reference = new MkSHRef(&e.entityName, MkItemCode::kInternalRef, nullptr, 0);
       p->SplitTextInsertRef(MkItemCode::kInternalRef, reference, At(p, {1}), 2);
     },
     "doc(title('T') sec(title('A') {p('ab' & 'c')}))"},
    {"a reference before an element is followed by an empty text",
     "doc(title('T') sec(title('A') {p('a' em('x') 'b')}))",
     [](Editing& e, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       auto* reference = new MkSHRef(&e.entityName, MkItemCode::kInternalRef, nullptr, 0);
       // The item at 2 is the em, not a text, so nothing is split: the reference goes in front of
       // it, with an empty text added to keep the two apart.
       p->SplitTextInsertRef(MkItemCode::kInternalRef, reference, At(p, {2}), 0);
     },
     "doc(title('T') sec(title('A') {p('a' & '' em('x') 'b')}))"},
    {"a split at a repeatable ancestor takes what follows the cursor along",
     "doc(title('T') sec(title('A') {p('abc' em('x') 'def')}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // The split works in two steps. This one makes the new repeat of the group, with an empty p
       // inside it; the call below then moves the content over. For the cursor after 'a', that is
       // 'bc', the em and 'def'.
       MkDataDSU* part = p->SplitAtRepeatable(0, 0, 1, 0);
       ASSERT_NE(part, nullptr);
       MkDataDSU* second = At(part, {1});
       p->SplitAtTextInto(second, At(p, {1})->FirstTextData(), 1);
     },
     "doc(title('T') sec(title('A') {p('a')} {p('bc' em('x') 'def')}))"},
    {"a split at the end of a text leaves the new unit its empty text",
     "doc(title('T') sec(title('A') {p('abc')}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       MkDataDSU* part = p->SplitAtRepeatable(0, 0, 1, 0);
       // The cursor stands at 3, the length of 'abc', so nothing follows it and the new p is left
       // with just an empty text.
       p->SplitAtTextInto(At(part, {1}), At(p, {1})->FirstTextData(), 3);
     },
     "doc(title('T') sec(title('A') {p('abc')} {p('')}))"},
    {"a split into a unit whose first text holds text keeps that text after the cursor's",
     "doc(title('T') sec(title('A') {p('abc' em('x'))} {p('z')}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // The tail 'bc' is put in front of the 'z' already there, in the same text item. The em
       // that followed the cursor comes after both, so the moved content is not kept in one
       // stretch.
       p->SplitAtTextInto(At(doc, {2, 3, 1}), At(p, {1})->FirstTextData(), 1);
     },
     "doc(title('T') sec(title('A') {p('a')} {p('bcz' em('x'))}))"},
    {"children after an element move and keep their order in mixed content",
     "doc(title('T') sec(title('A') {p('a' em('x') 'b' b('y') 'c')} {p('')}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 2, 1});
       // The three children behind the em move after the target's own empty text. That text and
       // 'b' stay two items: moving children does not join neighbouring texts as a merge does.
       p->MoveChildrenAfter(At(doc, {2, 3, 1}), At(p, {2}), 0);
     },
     "doc(title('T') sec(title('A') {p('a' em('x'))} {p('' 'b' b('y') 'c')}))"},
    {"children before a child move to the end of the target",
     "doc(title('T') sec(title('A') {p('z')} {p('a' em('x') 'b' b('y'))}))",
     [](Editing&, MkDataDSU* doc) {
       MkDataDSU* p = At(doc, {2, 3, 1});
       // Child 4 is the b element, which stays; the three in front of it are appended behind 'z'
       // in their order, and 'z' and 'a' again remain separate items.
       p->MoveChildrenBefore(At(doc, {2, 2, 1}), At(p, {4}));
     },
     "doc(title('T') sec(title('A') {p('z' 'a' em('x') 'b')} {p(b('y'))}))"},
    {"a move into a unit among the moved ones is refused",
     "doc(title('T') sec(title('A') {p('1')} {p('2')}))",
     [](Editing&, MkDataDSU* doc) {
       // Everything after the title would move, and the target p sits inside the second group,
       // which is one of those children.
       At(doc, {2})->MoveChildrenAfter(At(doc, {2, 3, 1}), At(doc, {2, 1}), 0);
     },
     "doc(title('T') sec(title('A') {p('1')} {p('2')}))"},
    {"a removal with depth 1 removes the empty child and stops", "doc(title('T') sec(title('') {fig(-)}))",
     [](Editing&, MkDataDSU* doc) {
       // The group goes because its fig has no content. The sec is then empty as well, but depth 1
       // ends the climb there.
       At(doc, {2})->RemoveAndRepair(At(doc, {2, 2}), 1, 0);
     },
     "doc(title('T') sec(title('')))"},
    {"a removal with depth 3 removes the emptied parent too",
     "doc(title('T') sec(title('A')) sec(title('') {fig(-)}))",
     [](Editing&, MkDataDSU* doc) {
       // The climb goes on to the sec, which holds nothing but an empty title. It may go because
       // another sec remains to satisfy sec+.
       At(doc, {3})->RemoveAndRepair(At(doc, {3, 2}), 3, 0);
     },
     "doc(title('T') sec(title('A')))"},
    {"a removal climbs past the required alternative of a choice, which stays",
     "doc(title('T') sec(title('A')) sec(title('') {p(em(''))}))",
     [](Editing&, MkDataDSU* doc) {
       // After the em, the p cannot be removed on its own, being the alternative its group was
       // made for. The climb passes over it to the group, an optional member of sec, and removing
       // that takes the p along.
       At(doc, {3, 2, 1})->RemoveAndRepair(At(doc, {3, 2, 1, 1}), 3, 0);
     },
     "doc(title('T') sec(title('A')) sec(title('')))"},
    {"a child with content is not removed", "doc(title('T') sec(title('A') {p('x')}))",
     [](Editing&, MkDataDSU* doc) {
       At(doc, {2})->RemoveAndRepair(At(doc, {2, 2}), 3, 0);
     },
     "doc(title('T') sec(title('A') {p('x')}))"},
    {"an and-group gets a required member back", "doc(title('T') sec(title('A')) back(note('') ref('r')))",
     [](Editing&, MkDataDSU* doc) {
       // The note is removed although it is required, and the repair makes a new one. It goes
       // behind ref, so the two change places; an and-group accepts its members in either order.
       At(doc, {3})->RemoveAndRepair(At(doc, {3, 1}), 1, 0);
     },
     "doc(title('T') sec(title('A')) back(ref('r') note('')))"},
    {"the empty children go except the one that holds the unit",
     "doc(title('T') sec(title('') {fig(-)} {p('')} {p('x')} {fig(-)}))",
     [](Editing&, MkDataDSU* doc) {
       // The two groups with a fig go. The title stays although it is empty, since sec requires
       // it, the group around the given text is the exception asked for, and the one with 'x' has
       // content.
       At(doc, {2})->RemoveEmptyChildrenExcept(At(doc, {2, 3, 1, 1}));
     },
     "doc(title('T') sec(title('') {p('')} {p('x')}))"},
    {"a reference appended to text content is followed by an empty text", "doc(title('T') sec(title('A')))",
     [](Editing& e, MkDataDSU* doc) {
       auto reference =
           MkMake<MkSHRef, MkEnd::DeleteSelf>(&e.entityName, MkItemCode::kInternalRef, nullptr, 0);
       // Ownership of the reference passes to the tree with the move. The title then has three
       // children, 'A', the reference and an empty text, so position 9 below is out of reach while
       // 1 puts 'B' in front.
       At(doc, {2, 1})->AppendRefItem(MkItemCode::kInternalRef, std::move(reference));
       At(doc, {2, 1})->InsertTextAt(NewCompound("B"), 1);
       // Outside the children: the text goes with its item.
       At(doc, {2, 1})->InsertTextAt(NewCompound("lost"), 9);
     },
     "doc(title('T') sec(title('B' 'A' & '')))"},
};

class StructuralEdit : public Editing, public ::testing::WithParamInterface<EditCase> {};

// Runs one table row on a fixture and tree of its own. A failed ASSERT inside a row's edit leaves
// only that lambda, so the checks after the edit still run.
TEST_P(StructuralEdit, LeavesTheTreeAsExpected) {
  const EditCase& c = GetParam();
  MkDataDSU* doc = Build(c.before);
  ASSERT_NE(doc, nullptr) << c.name;
  // If the tree did not spell back to its own source, comparing the result after the edit would
  // say nothing about the edit.
  ASSERT_EQ(Spell(doc), c.before) << c.name;
  MarkMadeHere(doc);  // the edits' own units: what they leave empty may go
  c.edit(*this, doc);
  EXPECT_EQ(Spell(doc), c.after) << c.name;
  // Spelling shows the content; this asks separately for faults in the structure, and an empty
  // string means none were found.
  EXPECT_EQ(TreeFaults(doc), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, StructuralEdit, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           // The rows' names contain spaces and punctuation, which googletest does
                           // not accept in test names, so the index is used. The readable name
                           // appears in the failure messages instead.
                           return "Case" + std::to_string(info.index);
                         });

// ---- what may be removed ----------------------------------------------------------------------

struct RemovableCase {
  const char* tree;
  // A path from the root to the parent; an empty path means the root itself. The child is then
  // given by its position, from 1.
  std::initializer_list<std::int32_t> parent;
  std::int32_t child;
  bool removable;
};

// A unit may go if it is empty and its parent's model does not depend on it. The two rows with the
// same pair of secs differ only in the child asked about: the empty one may go, the one holding
// 'A' may not.
TEST_F(Editing, IsRemovableKeepsContentTextsAndTheLastUnitOfARequiredMember) {
  const RemovableCase cases[] = {
      {"doc(title('T') sec(title('A')))", {}, 2, false},                        // the only sec of sec+
      {"doc(title('T') sec(title('A')) sec(title('')))", {}, 3, true},          // a second one may go
      {"doc(title('T') sec(title('A')) sec(title('')))", {}, 2, false},         // but not with content
      {"doc(title('T') sec(title('')))", {2}, 1, false},                        // the only title
      {"doc(title('T') sec(title('') {}))", {2}, 2, true},                      // an optional member
      {"doc(title('T') sec(title('') {p('')}))", {2, 2, 1}, 1, false},          // a text item
      {"doc(title('T') sec(title('')) alt(x('')))", {3}, 1, false},             // the only alternative
      {"doc(title('T') sec(title('')) back(note('') ref('')))", {3}, 1, true},  // an and-group
  };
  for (const RemovableCase& c : cases) {
    // Each row gets a tree of its own, deleted at the end of the pass, so the rows cannot affect
    // each other.
    UnitTree tree(UnitBuilder::Build(m.model->GetTreeRoot(), c.tree));
    MarkMadeHere(tree.root);  // as if an edit had made them
    MkDataDSU* parent = UnitAt(tree.root, c.parent);
    ASSERT_NE(parent, nullptr) << c.tree;
    EXPECT_EQ(parent->IsRemovable(UnitAt(parent, {c.child})), c.removable) << c.tree << " child " << c.child;
  }
}

TEST_F(Editing, OnlyAnElementMadeHereAndGivenNoAttributeMayVanishEmpty) {
  UnitTree tree(UnitBuilder::Build(m.model->GetTreeRoot(), "doc(title('T') sec(title('A')) sec(title('')))"));
  MkDataDSU* second = UnitAt(tree.root, {3});
  EXPECT_FALSE(second->MayVanishWhenEmpty()) << "read from a file";
  EXPECT_FALSE(tree->IsRemovable(second));
  // Nothing but the mark changes, and both answers turn from false to true: being empty and
  // replaceable is not enough for an element that did not come from an edit.
  second->SetMadeHere(true);
  EXPECT_TRUE(second->MayVanishWhenEmpty());
  EXPECT_TRUE(tree->IsRemovable(second));
  // An attribute the user set keeps it; one the element got when made does not.
  auto attributes = MkMake<MkList, MkEnd::WithObjects>();
  attributes->Append(new MkAttInst(1, MkMake<MkHandle>("x"), MkAttInst::kStateDefaulted));
  second->SetAttributes(std::move(attributes));
  EXPECT_TRUE(second->MayVanishWhenEmpty());
  // The list was moved into the unit above, so a new one is needed. It differs from the first only
  // in the state of the attribute, specified instead of defaulted, and that alone keeps the unit.
  attributes = MkMake<MkList, MkEnd::WithObjects>();
  attributes->Append(new MkAttInst(1, MkMake<MkHandle>("x"), MkAttInst::kStateSpecified));
  second->SetAttributes(std::move(attributes));
  EXPECT_FALSE(second->MayVanishWhenEmpty());
  EXPECT_FALSE(tree->IsRemovable(second));
  // A group is no element of the document: it goes when empty wherever it came from.
  UnitTree grouped(UnitBuilder::Build(m.model->GetTreeRoot(), "doc(title('T') sec(title('') {}))"));
  // This tree was never marked as made by an edit, and still the empty group may vanish.
  EXPECT_TRUE(UnitAt(grouped.root, {2, 2})->MayVanishWhenEmpty());
  // A copy is as its original.
  MkOwner<MkDataDSU> copy = MkAdopt(UnitAt(tree.root, {2})->CloneUnit());
  EXPECT_FALSE(copy->IsMadeHere());
}

// ---- removal and the views ---------------------------------------------------------------------

struct ViewLog {
  // Shared by the views of a test, so the order of entries also shows the order of notices and
  // deletions across views.
  std::vector<std::string> events;
};

// A view of a unit that logs what it is told and its deletion.
class UnitView : public MkVControl {
 public:
  // The parent is the control this view is placed in, the owner the window it belongs to. The
  // tests set them separately, because removal tells views apart by owner, while being placed
  // shows in the parent.
  UnitView(ViewLog* log, std::string name, MkSharedData* unit, MkVControl* parent, MkVControl* owner)
      : MkVControl(nullptr, 0, unit, nullptr, parent, owner, 0), m_log(log), m_name(std::move(name)) {
    if (parent) parent->AppendSubControl(this);
  }
  ~UnitView() override { m_log->events.push_back(m_name + " deleted"); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override {
    // The suffix records whether the view still had a parent control when it was told.
    m_log->events.push_back(m_name + " " + std::to_string(command) + (GetParentControl() ? " in place" : ""));
  }

 private:
  ViewLog* m_log;
  std::string m_name;
};

TEST_F(Editing, RemovingTellsTheOtherWindowsViewsAndDeletesTheViewsOfTheSubtree) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')) sec(title('B')))");
  ViewLog log;
  auto* editor = new MkVControl(nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
  auto* other = new MkVControl(nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
  auto* docView = new UnitView(&log, "doc", doc, nullptr, editor);
  MkDataDSU* sec = At(doc, {3});
  new UnitView(&log, "mine", sec, docView, editor);
  new UnitView(&log, "theirs", sec, nullptr, other);
  new UnitView(&log, "title", At(sec, {1}), nullptr, editor);
  // The check for a change after the removal then speaks about the removal alone, not about
  // building the tree.
  doc->ClearChanged();

  // Of the two views of the sec itself, only the one owned by the other window is told. Views are
  // then deleted from the inside out: first the title's, then the sec's own, the later one first.
  sec->RemoveNotifyingOthers(editor);

  EXPECT_EQ(Spell(doc), "doc(title('T') sec(title('A')))");
  EXPECT_TRUE(doc->IsChanged());
  EXPECT_EQ(docView->SubControlCount(), 0);
  std::vector<std::string> expected = {"theirs 1919", "title deleted", "theirs deleted", "mine deleted"};
  EXPECT_EQ(log.events, expected);
  // The document and its view outlast the test body, but the log does not, and the view's
  // destructor writes to it. So the view has to be deleted here, while the log still exists.
  docView->DeleteSelf();
  editor->DeleteSelf();
  other->DeleteSelf();
}

TEST_F(Editing, RemovingForAViewTellsEveryOtherView) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')) sec(title('B')))");
  ViewLog log;
  MkDataDSU* sec = At(doc, {3});
  auto* first = new UnitView(&log, "first", sec, nullptr, nullptr);
  new UnitView(&log, "second", sec, nullptr, nullptr);
  // The exception here is one view, not a window: the second view is told although it has the same
  // null owner as the first.
  sec->RemoveNotifying(first);
  std::vector<std::string> expected = {"second 1919", "second deleted", "first deleted"};
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(TreeFaults(doc), "");
}

TEST_F(Editing, AUnitWithContentIsNotRemovedWhenEmptyIsAsked) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')) sec(title('')))");
  // True means the unit has content and stays; false means it was empty and is gone from the tree.
  // The tree was not marked as made by an edit, so this removal does not depend on that mark.
  EXPECT_TRUE(At(doc, {2})->RemoveIfEmpty());
  EXPECT_FALSE(At(doc, {3})->RemoveIfEmpty());
  EXPECT_EQ(Spell(doc), "doc(title('T') sec(title('A')))");
}

}  // namespace
