// Placement by the content model over one small DTD: InsertByDefinition in its three modes and
// with its flags, the positions of new units, the required members filled in, the checks of
// where an element may stand, the element lists of the Insert commands and the splits of a
// repeatable ancestor.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkIList.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;

// doc  (seq*, ch*, part*, and?, rec?, mixed?)
// seq  (a, b?, c?)          ch (x | y)+ as one group    part (pick, t?)
// pick (x | y)              and (a & b)                 rec (a, rec)
// mixed (t?, (#PCDATA | x)*) with the mixed group required
// a, b, c, x, y, t #PCDATA
class Placement : public ::testing::Test {
 public:
  // Definitions are built from the leaves up, because a content list can only name elements that
  // exist already. The order of the members in each list fixes the path steps used by the
  // accessors below.
  Placement() {
    MkElement* a = m.Element("a");
    MkElement* b = m.Element("b");
    MkElement* c = m.Element("c");
    MkElement* x = m.Element("x");
    MkElement* y = m.Element("y");
    MkElement* t = m.Element("t");
    MkElement* seq = m.Element("seq", kModelGroup, kSequence, {{a}, Opt(b), Opt(c)});
    // The repetition sits on this nameless group and not on x or y, so each group unit stands for
    // one choice. A second alternative therefore belongs in a second group unit, spelled {x('')}
    // {y('')}.
    MkElement* choices = m.Group(kChoice, {{x}, {y}});
    MkElement* ch = m.Element("ch", kModelGroup, kSingle, {Plus(choices)});
    MkElement* pick = m.Element("pick", kModelGroup, kChoice, {{x}, {y}});
    MkElement* part = m.Element("part", kModelGroup, kSequence, {{pick}, Opt(t)});
    MkElement* both = m.Element("and", kModelGroup, kAllOf, {{a}, {b}});
    MkElement* rec = m.Element("rec", kModelGroup, kSequence, {{a}});
    // rec names itself, so this token can only be added once the element exists and has an id. It
    // occurs once, which makes it a required member that filling could follow without end.
    rec->AddContentToken(MkOccurrence::kOnce, rec->GetElementId());
    MkElement* text = m.Group(kChoice, {{x}}, kMixed);
    MkElement* mixed = m.Element("mixed", kModelGroup, kSequence, {Opt(t), {text}});
    MkElement* doc = m.Element("doc", kModelGroup, kSequence,
                               {Star(seq), Star(ch), Star(part), Opt(both), Opt(rec), Opt(mixed)});
    // The root unit in the next statement takes its definition from the model's tree root, so the
    // model has to be built first.
    m.Build(doc);
    root.root = new MkDataDSU(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
  }

  // Steps are member positions counted from 1, starting below doc: {3, 1, 2} is part, then pick,
  // then y. One element can stand at several nodes, as x does at {2, 1, 1}, {3, 1, 1} and {6, 2,
  // 1}, and these are different definitions to the placement code. A member put into doc's list
  // shifts the paths behind it.
  MkEddData* N(std::initializer_list<std::int32_t> path) { return m.Node(path); }
  MkEddData* Seq() { return N({1}); }
  MkEddData* SeqA() { return N({1, 1}); }
  MkEddData* SeqB() { return N({1, 2}); }
  MkEddData* SeqC() { return N({1, 3}); }
  MkEddData* Ch() { return N({2}); }
  MkEddData* Choices() { return N({2, 1}); }
  MkEddData* ChX() { return N({2, 1, 1}); }
  MkEddData* ChY() { return N({2, 1, 2}); }
  MkEddData* Part() { return N({3}); }
  MkEddData* Pick() { return N({3, 1}); }
  MkEddData* PickX() { return N({3, 1, 1}); }
  MkEddData* PickY() { return N({3, 1, 2}); }
  MkEddData* PartT() { return N({3, 2}); }
  MkEddData* And() { return N({4}); }
  MkEddData* Rec() { return N({5}); }
  MkEddData* Mixed() { return N({6}); }

  // The fill is 0, so required members are left out and a test can start from an incomplete unit
  // such as a seq without a. NewElementChild answers null for a definition that is no member of
  // the parent, so a nested Add with a wrong definition would go on with a null parent.
  MkDataDSU* Add(MkDataDSU* parent, MkEddData* definition) { return parent->NewElementChild(definition, 0); }

  // The order of these two matters: members are destroyed in reverse, so the units go before the
  // model whose definitions they point to.
  UnitModel m;
  UnitTree root;
};

// ---- InsertByDefinition --------------------------------------------------------------------

struct PlaceCase {
  // Shown only when a check fails. The generated test name uses the row's index, so a row put in
  // the middle renames the tests after it.
  const char* name;
  // Builds the tree and answers the unit asked.
  std::function<MkDataDSU*(Placement&)> setUp;
  // A function and not a pointer, because the table exists before any fixture does and each test
  // builds a model of its own.
  std::function<MkEddData*(Placement&)> target;
  // With 1, units made on the way to the target also get their required members; with 0 they hold
  // only what the path needs.
  std::int32_t fill;
  // 100 places by the model, 101 at the front and 102 at the end of the unit asked.
  std::int32_t mode;
  // 4 lets an empty unit be used where a new one would be made; 8 takes the children behind a
  // split point along into the new part. 0 does neither.
  std::int32_t flags;
  // Written as name(children), with text in quotes, a nameless group in braces and an included
  // element after a plus sign. A text element shows an empty text item from the start, so a new a
  // reads a(''), while a seq without children reads seq.
  const char* tree;    // the document afterwards
  // A refusal is spelled "null". The text covers the whole subtree, so an existing unit answered
  // shows its children too.
  const char* answer;  // Spell of the unit answered
};

// Leaves the place of the optional b open between two neighbours. It answers the seq, so the
// placement starts there and has to climb to doc when seq itself cannot take the target.
MkDataDSU* SeqWithAAndC(Placement& p) {
  MkDataDSU* seq = p.Add(p.root.root, p.Seq());
  p.Add(seq, p.SeqA());
  p.Add(seq, p.SeqC());
  return seq;
}

// The text decides whether x counts as empty, which is what flag 4 looks at. The unit answered is
// ch, two levels above x, so the way down to y passes the group.
MkDataDSU* ChWithX(Placement& p, const char* text) {
  MkDataDSU* ch = p.Add(p.root.root, p.Ch());
  MkDataDSU* group = p.Add(ch, p.Choices());
  SetFirstText(p.Add(group, p.ChX()), text);
  return ch;
}

// t follows pick in the model and so lies behind the split point. Only the rows that compare flag
// 8 with its absence need it.
MkDataDSU* PartWithX(Placement& p, bool withT) {
  MkDataDSU* part = p.Add(p.root.root, p.Part());
  p.Add(p.Add(part, p.Pick()), p.PickX());
  if (withT) p.Add(part, p.PartT());
  return part;
}

// Example for the front and end rows: in seq(a, b?, c?) b may not stand before a, so mode 101 on
// seq(a c) makes a new seq with b in front of the old one; mode 102 does the same behind it, as b
// may not follow c. The last row shows that a null answer does not promise an untouched tree:
// filling puts x into pick, y is refused, the split makes another part that is filled with x
// again, and both parts stay.
const PlaceCase kPlaceCases[] = {
    {"a sequence member goes between its neighbours", SeqWithAAndC, [](Placement& p) { return p.SeqB(); }, 0,
     100, 0, "doc(seq(a('') b('') c('')))", "b('')"},
    {"at the front a member after the first element repeats the unit before it", SeqWithAAndC,
     [](Placement& p) { return p.SeqB(); }, 0, 101, 0, "doc(seq(b('')) seq(a('') c('')))", "b('')"},
    {"at the end a member before the last element repeats the unit after it", SeqWithAAndC,
     [](Placement& p) { return p.SeqB(); }, 0, 102, 0, "doc(seq(a('') c('')) seq(b('')))", "b('')"},
    {"from above the first unit on the way is reused",
     [](Placement& p) {
       // The helper's seq is dropped on purpose: asking doc instead makes the placement find the
       // existing seq itself.
       SeqWithAAndC(p);
       return p.root.root;
     },
     [](Placement& p) { return p.SeqB(); }, 0, 100, 0, "doc(seq(a('') b('') c('')))", "b('')"},
    {"at the end the last unit on the way is reused",
     [](Placement& p) {
       // Two equal seqs are needed so that the result tells which one was reused; c has to land in
       // the second.
       p.Add(p.Add(p.root.root, p.Seq()), p.SeqA());
       p.Add(p.Add(p.root.root, p.Seq()), p.SeqA());
       return p.root.root;
     },
     [](Placement& p) { return p.SeqC(); }, 0, 102, 0, "doc(seq(a('')) seq(a('') c('')))", "c('')"},
    {"a second alternative goes into a new repeat of a repeatable choice",
     [](Placement& p) { return ChWithX(p, ""); }, [](Placement& p) { return p.ChY(); }, 0, 100, 0,
     "doc(ch({x('')} {y('')}))", "y('')"},
    {"with flag 4 an empty choice takes the second alternative itself",
     [](Placement& p) { return ChWithX(p, ""); }, [](Placement& p) { return p.ChY(); }, 0, 100, 4,
     "doc(ch({y('') x('')}))", "y('')"},
    {"with flag 4 a choice with content is repeated all the same",
     [](Placement& p) { return ChWithX(p, "hi"); }, [](Placement& p) { return p.ChY(); }, 0, 100, 4,
     "doc(ch({x('hi')} {y('')}))", "y('')"},
    {"a choice that does not repeat splits the nearest repeatable ancestor",
     [](Placement& p) { return PartWithX(p, false); }, [](Placement& p) { return p.PickY(); }, 0, 100, 0,
     "doc(part(pick(x(''))) part(pick(y(''))))", "y('')"},
    {"without flag 8 the children after the split point stay",
     [](Placement& p) { return PartWithX(p, true); }, [](Placement& p) { return p.PickY(); }, 0, 100, 0,
     "doc(part(pick(x('')) t('')) part(pick(y(''))))", "y('')"},
    {"with flag 8 the children after the split point move into the new part",
     [](Placement& p) { return PartWithX(p, true); }, [](Placement& p) { return p.PickY(); }, 0, 100, 8,
     "doc(part(pick(x(''))) part(pick(y('')) t('')))", "y('')"},
    {"a unit of the target is itself the answer by the model", SeqWithAAndC,
     [](Placement& p) { return p.Seq(); }, 0, 100, 0, "doc(seq(a('') c('')))", "seq(a('') c(''))"},
    {"at the end a unit of the target is repeated", SeqWithAAndC, [](Placement& p) { return p.Seq(); }, 0,
     102, 0, "doc(seq(a('') c('')) seq)", "seq"},
    {"at the front with flag 4 an empty unit of the target is taken",
     [](Placement& p) { return p.Add(p.root.root, p.Seq()); }, [](Placement& p) { return p.Seq(); }, 0, 101,
     4, "doc(seq)", "seq"},
    {"with a fill the units made on the way get their required members",
     [](Placement& p) { return p.root.root; }, [](Placement& p) { return p.SeqB(); }, 1, 100, 0,
     "doc(seq(a('') b('')))", "b('')"},
    {"a target outside the model is refused", SeqWithAAndC, [](Placement& p) { return p.PickX(); }, 0, 100, 0,
     "doc(seq(a('') c('')))", "null"},
    {"a refusal that a split would only repeat ends without an answer",
     [](Placement& p) { return p.root.root; }, [](Placement& p) { return p.PickY(); }, 1, 100, 0,
     "doc(part(pick(x(''))) part(pick(x(''))))", "null"},
};

// Placement already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class InsertByDefinition : public Placement, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(InsertByDefinition, PlacesTheTargetAsTheModelAllows) {
  const PlaceCase& c = GetParam();
  // Each row runs on a fresh fixture, so setUp finds a doc without children.
  MkDataDSU* unit = c.setUp(*this);
  MkDataDSU* answer = unit->InsertByDefinition(c.target(*this), c.fill, c.mode, c.flags);
  EXPECT_EQ(Spell(root.root), c.tree) << c.name;
  EXPECT_EQ(Spell(answer), c.answer) << c.name;
  // The spelling alone is not enough: y below pick and y below ch both read y(''), and only the
  // definition tells them apart. Null answers are already compared as text above.
  if (answer) {
    EXPECT_EQ(answer->GetDefinition(), c.target(*this)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, InsertByDefinition, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           // GoogleTest takes only letters and digits in these names, so the
                           // descriptions with their spaces cannot serve.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(Placement, AUnitWithoutDefinitionPlacesNothing) {
  UnitTree bare(new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr));
  // The fill is asked for and still nothing is made: without a definition there is no model to
  // find a way through.
  EXPECT_EQ(bare->InsertByDefinition(SeqA(), 1, 100, 0), nullptr);
  EXPECT_EQ(bare->ChildCount(), 0);
}

TEST_F(Placement, DescendingReusesAUnitOfAMemberThatDoesNotRepeat) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* a = seq->DescendToDefinition(SeqA(), 0, 0);
  EXPECT_EQ(Spell(root.root), "doc(seq(a('')))");
  // The same pointer has to come back, since a stands at most once in a seq.
  EXPECT_EQ(seq->DescendToDefinition(SeqA(), 0, 0), a);
  // seq repeats: from the document a new one is made each time.
  root->DescendToDefinition(SeqB(), 0, 0);
  EXPECT_EQ(Spell(root.root), "doc(seq(a('')) seq(b('')))");
  // This x belongs to pick, on another branch of the model, so no way leads down to it from seq.
  EXPECT_EQ(seq->DescendToDefinition(PickX(), 0, 0), nullptr);
}

TEST_F(Placement, NewElementChildViaMakesTheStepAtThePositionAndDescends) {
  Add(root.root, Part());
  // Position 1 puts the new part before the one already there, and pick and y are then made below
  // the new part only.
  MkDataDSU* y = root->NewElementChildVia(PickY(), 0, 1, 0);
  EXPECT_EQ(Spell(root.root), "doc(part(pick(y(''))) part)");
  EXPECT_EQ(y->GetDefinition(), PickY());
  EXPECT_EQ(root->NewElementChildVia(SeqA(), 0, 9, 0), nullptr);  // no such position
}

// ---- making units and their positions ------------------------------------------------------

TEST_F(Placement, AUnitWithoutChildrenListPlacesTheNewUnitFirstWhateverThePosition) {
  UnitTree bare(new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr));
  // The case depends on this: only while there is no list is the position ignored. The insertion
  // at 7 creates the list, and from then on the range counts.
  ASSERT_EQ(bare->GetChildren(), nullptr);
  MkDataDSU* unit = bare->NewElementChildAtIndex(7, SeqA(), 0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(bare->ChildAt(1), unit);
  EXPECT_EQ(unit->GetParent(), bare.root);
  // With a list, a position outside 1 to count + 1 makes nothing.
  EXPECT_EQ(bare->NewElementChildAtIndex(3, SeqA(), 0), nullptr);
  EXPECT_EQ(bare->NewElementChildAtIndex(0, SeqA(), 0), nullptr);
  EXPECT_EQ(bare->ChildCount(), 1);
  MkDataDSU* included = bare->NewIncludedElementAtIndex(2, SeqB(), 0);
  EXPECT_EQ(included->GetKind(), MkUnitKind::kIncludedElement);
}

TEST_F(Placement, NewElementsCountAChangeAndGetTheirDefaults) {
  // Cleared first, so that the change seen afterwards can only come from the new element.
  root->ClearChanged();
  MkDataDSU* seq = root->NewElementChild(Seq(), 1);
  EXPECT_TRUE(root->IsChanged());
  // With the fill, seq gets its required a; b and c are optional and stay out.
  EXPECT_EQ(Spell(seq), "seq(a(''))");
  EXPECT_EQ(root->NewElementChild(SeqA(), 0), nullptr);  // not a member of doc
}

TEST_F(Placement, PositionsFollowTheConnector) {
  MkDataDSU* seq = Add(root.root, Seq());
  EXPECT_EQ(seq->NewChildIndex(SeqA()), 1);
  EXPECT_EQ(seq->NewChildIndex(SeqB()), 1);  // no a yet: at the front
  Add(seq, SeqA());
  Add(seq, SeqC());
  // In seq(a c) the next three calls answer 2 for different reasons: behind the run of a units,
  // behind a as the member before b, and the place c has itself.
  EXPECT_EQ(seq->InsertIndexForDefinition(SeqA()), 2);
  EXPECT_EQ(seq->NewChildIndex(SeqB()), 2);
  EXPECT_EQ(seq->ChildIndexForDefinition(SeqC()), 2);
  // An or-group: where its element child is, leaves before it included.
  MkDataDSU* pick = Add(Add(root.root, Part()), Pick());
  // The leaf in front moves x to position 2. An answer of 2 for y then means the place of x
  // itself, and neither the start of pick nor the place behind x, which would be 3.
  pick->InsertChildAt(1, pick->NewTextItem(MkMake<MkDataText, MkEnd::DeleteSelf>(nullptr, 0)));
  Add(pick, PickX());
  EXPECT_EQ(Spell(pick), "pick('' x(''))");
  EXPECT_EQ(pick->NewChildIndex(PickY()), 2);
  // Any other connector: after the last child.
  MkDataDSU* ch = Add(root.root, Ch());
  Add(ch, Choices());
  EXPECT_EQ(ch->NewChildIndex(Choices()), 2);
}

TEST_F(Placement, InsertIndexPassesLeavesAndIncludedUnitsAfterTheRun) {
  MkDataDSU* seq = Add(root.root, Seq());
  Add(seq, SeqA());
  seq->AppendUnit(seq->NewTextItem(MkMake<MkDataText, MkEnd::DeleteSelf>(nullptr, 0)));
  seq->NewIncludedElementAtIndex(3, PickX(), 0);
  Add(seq, SeqC());
  ASSERT_EQ(Spell(seq), "seq(a('') '' +x('') c(''))");
  // The run of a ends at 1; the text at 2 and the included x at 3 are passed, and c at 4 stops the
  // walk. b has no unit yet, so it starts from the a before it and ends at the same place.
  EXPECT_EQ(seq->InsertIndexForDefinition(SeqA()), 4);
  EXPECT_EQ(seq->InsertIndexForDefinition(SeqB()), 4);
}

TEST_F(Placement, TheDefinitionAfterAChildFollowsTheModel) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* a = Add(seq, SeqA());
  MkDataDSU* c = Add(seq, SeqC());
  EXPECT_EQ(seq->DefinitionAfter(a), SeqA());  // nothing before a: the first member
  // The answer follows from the child before the one given: a stands before c and does not repeat,
  // so b is next in the model although no b unit exists.
  EXPECT_EQ(seq->DefinitionAfter(c), SeqB());
  // These calls go by the units present and not by the model, so the neighbour of a is c and b is
  // not named.
  EXPECT_EQ(seq->NextElementDefinition(a, 1), SeqC());
  EXPECT_EQ(seq->PreviousElementDefinition(c, 1), SeqA());
  EXPECT_EQ(seq->NextElementDefinition(c, 1), nullptr);
  EXPECT_EQ(root->DefinitionAfter(seq), Seq());  // seq repeats
}

TEST_F(Placement, InsertingInModelOrderPlacesAMadeUnit) {
  MkDataDSU* seq = Add(root.root, Seq());
  Add(seq, SeqC());
  // Made without a parent, so the link checked at the end can only come from the insertion.
  auto* a = new MkDataDSU(MkUnitKind::kElement, SeqA(), nullptr);
  EXPECT_EQ(seq->InsertChildInModelOrder(a), 1);
  EXPECT_EQ(Spell(seq), "seq(a('') c(''))");
  EXPECT_EQ(a->GetParent(), seq);
}

TEST_F(Placement, AnIncludedElementIsAppendedAndFollowedByTextWhereTextMayStand) {
  MkDataDSU* mixed = Add(root.root, Mixed());
  // The second member of mixed is its nameless text group, which starts out with an empty text
  // item.
  MkDataDSU* group = Add(mixed, N({6, 2}));
  ASSERT_EQ(Spell(group), "{''}");
  group->AppendIncludedElement(PartT(), 0);
  EXPECT_EQ(Spell(group), "{'' +t('') ''}");
  MkDataDSU* seq = Add(root.root, Seq());
  // seq holds elements only, so no text item follows the included t here. The required a that is
  // not there does not hinder an inclusion.
  seq->AppendIncludedElement(PartT(), 0);
  EXPECT_EQ(Spell(seq), "seq(+t(''))");
}

// ---- filling ------------------------------------------------------------------------------

TEST_F(Placement, FillingMakesRequiredMembersOnlyAndTheFirstAlternativeOfAChoice) {
  MkDataDSU* part = root->NewElementChild(Part(), 1);
  // pick is required and gets its first alternative x; t is optional and is left out.
  EXPECT_EQ(Spell(part), "part(pick(x('')))");
  MkDataDSU* both = root->NewElementChild(And(), 1);
  EXPECT_EQ(Spell(both), "and(a('') b(''))");
  // A recursive required member is never made.
  MkDataDSU* rec = root->NewElementChild(Rec(), 1);
  // Another rec inside would need one of its own and so on without end, so the unit stays short of
  // what its model requires.
  EXPECT_EQ(Spell(rec), "rec(a(''))");
  // Text content is never filled.
  MkDataDSU* a = Add(Add(root.root, Seq()), SeqA());
  a->FillRequiredChildren();
  EXPECT_EQ(Spell(a), "a('')");
}

// An alternative whose element needs a reference to an ID (IDREF #REQUIRED) could be given only
// a stand-in naming none, and the document would not validate: the filling takes the next one,
// and the first again when each needs one.
TEST_F(Placement, FillingPassesOverAnAlternativeThatNeedsAReferenceToAnId) {
  // The model takes over the set on the next line, and the raw pointer is kept only to add lists
  // to it later. The lists below are handed over in the same way.
  auto* set = MkMake<MkAttListSet>().release();
  m.model->SetAttListSet(MkAdopt(set));
  auto requireReference = [&](MkEddData* node, std::uint16_t index) {
    auto* list = MkMake<MkAttList>().release();
    list->AddAttribute(new MkAttDefinition(index, new MkHandle("to"), MkDeclaredValue::kIdRef,
                                           MkDefaultKind::kRequired, new MkHandle("idref")));
    // The list hangs on the element and not on the node, so x needs the reference in ch and mixed
    // too, not just in pick.
    list->AddElement(node->GetDefinition());
    node->GetDefinition()->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
  };
  requireReference(PickX(), 2000);
  EXPECT_EQ(Spell(root->NewElementChild(Part(), 1)), "part(pick(y('')))");
  // Now both alternatives need a reference. Passing over both would leave the required choice
  // empty, so the filling falls back to x.
  requireReference(PickY(), 2001);
  EXPECT_EQ(Spell(root->NewElementChild(Part(), 1)), "part(pick(x('')))") << "each needs one: the first";
}

TEST_F(Placement, AnAndGroupGetsItsMissingRequiredMembers) {
  MkDataDSU* both = Add(root.root, And());
  // Only the second member, b, is there, so a is the one to be made.
  Add(both, N({4, 2}));
  both->FillAndGroup();
  // An and-group has no order: the member made goes last.
  EXPECT_EQ(Spell(both), "and(b('') a(''))");
  MkDataDSU* seq = Add(root.root, Seq());
  // seq lacks its required a as well, yet it stays empty, because this filling acts on and-groups
  // only.
  seq->FillAndGroup();
  EXPECT_EQ(Spell(seq), "seq");
}

TEST_F(Placement, TextAndMarkersAreKeptWhereTheContentTypeNeedsThem) {
  MkDataDSU* a = Add(Add(root.root, Seq()), SeqA());
  // Takes away the text item the unit was made with; otherwise the next call would have nothing to
  // do.
  a->DeleteChildren(0);
  a->EnsureTextChild();
  EXPECT_EQ(Spell(a), "a('')");
  // A second call finds the text item and adds none, so callers may repeat it.
  a->EnsureTextChild();
  EXPECT_EQ(a->ChildCount(), 1);
  EXPECT_FALSE(a->EnsureItemChild(1));  // not EMPTY
}

// ---- may an element stand here --------------------------------------------------------------

TEST_F(Placement, WithoutNeighboursASequenceTakesAnyMemberAndAnAndGroupAtMostTwo) {
  MkDataDSU* seq = Add(root.root, Seq());
  for (MkEddData* member : {SeqA(), SeqB(), SeqC()})
    EXPECT_TRUE(seq->CanPlaceBetween(nullptr, nullptr, member));
  MkDataDSU* a = Add(seq, SeqA());
  // The arguments are the definition before the gap, the one after it and the one to be placed. b
  // fits after a but a does not fit after b, and c does not fit between a and b because it belongs
  // behind b.
  EXPECT_TRUE(seq->CanPlaceBetween(SeqA(), nullptr, SeqB()));
  EXPECT_FALSE(seq->CanPlaceBetween(SeqB(), nullptr, SeqA()));
  EXPECT_FALSE(seq->CanPlaceBetween(SeqA(), SeqB(), SeqC()));
  // A neighbour of the same member: only while that unit is empty (a does not repeat).
  EXPECT_TRUE(seq->CanPlaceBetween(SeqA(), nullptr, SeqA()));
  SetFirstText(a, "full");
  EXPECT_FALSE(seq->CanPlaceBetween(SeqA(), nullptr, SeqA()));
  EXPECT_TRUE(root->CanPlaceBetween(Seq(), nullptr, Seq()));  // seq repeats

  MkDataDSU* both = Add(root.root, And());
  EXPECT_TRUE(both->CanPlaceBetween(nullptr, nullptr, N({4, 1})));
  Add(both, N({4, 1}));
  EXPECT_TRUE(both->CanPlaceBetween(nullptr, nullptr, N({4, 1})));
  // Put in by position to get a second a, which the model itself does not provide for. One a still
  // left room above; with two units in the group the answer turns to no.
  both->NewElementChildAtIndex(2, N({4, 1}), 0);
  EXPECT_FALSE(both->CanPlaceBetween(nullptr, nullptr, N({4, 1})));
}

TEST_F(Placement, AChoiceTakesAnythingWithoutNeighboursAndOtherwiseOnlyWhileEmpty) {
  MkDataDSU* pick = Add(Add(root.root, Part()), Pick());
  MkDataDSU* x = Add(pick, PickX());
  // x fills the choice already, but with no neighbours given it is not looked at. The next check
  // names x as the neighbour and passes only because x is empty.
  EXPECT_TRUE(pick->CanPlaceBetween(nullptr, nullptr, PickY()));
  EXPECT_TRUE(pick->CanPlaceAfter(x, PickY()));
  SetFirstText(x, "full");
  EXPECT_FALSE(pick->CanPlaceAfter(x, PickY()));
}

TEST_F(Placement, BeforeAndAfterAChildTheChildsOwnDefinitionIsTheNeighbour) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* b = Add(seq, SeqB());
  // The child given becomes the neighbour behind the gap here, and the one before it in
  // CanPlaceAfter. So a fits before b and c after it, but not the other way round.
  EXPECT_TRUE(seq->CanPlaceBefore(b, SeqA()));
  EXPECT_FALSE(seq->CanPlaceBefore(b, SeqC()));
  EXPECT_TRUE(seq->CanPlaceAfter(b, SeqC()));
  EXPECT_FALSE(seq->CanPlaceAfter(b, SeqA()));
  EXPECT_TRUE(seq->CanPlaceAfter(nullptr, SeqA()));
  EXPECT_FALSE(seq->CanPlaceAfter(b, PickX()));  // neither a member nor included
}

TEST_F(Placement, TheContentModelCheckLooksAtTheRequiredMembersBeforeTheChild) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* c = Add(seq, SeqC());
  EXPECT_FALSE(seq->CheckContentModel(c));
  EXPECT_FALSE(seq->CheckContentModel(nullptr));
  // Added last and yet c passes afterwards, so the new unit went to its place in the model, before
  // c.
  MkDataDSU* a = Add(seq, SeqA());
  EXPECT_TRUE(seq->CheckContentModel(a));
  EXPECT_TRUE(seq->CheckContentModel(c));
  // A file reference may hold what is missing.
  MkDataDSU* other = Add(root.root, Seq());
  MkDataDSU* c2 = Add(other, SeqC());
  EXPECT_FALSE(other->CheckContentModel(c2));
  // Appended behind c, so the reference counts wherever it stands and not only before the child
  // checked.
  other->AppendUnit(new MkDataItem(MkUnitKind::kFileRefItem, other));
  EXPECT_TRUE(other->CheckContentModel(c2));
}

TEST_F(Placement, TheContentModelCheckMakesAMissingAnonymousMixedGroup) {
  MkDataDSU* mixed = Add(root.root, Mixed());
  ASSERT_EQ(Spell(mixed), "mixed");
  // The check changes the tree: it makes the required group with its empty text item and then
  // passes. A caller that wants only an answer still gets the new group.
  EXPECT_TRUE(mixed->CheckContentModel(nullptr));
  EXPECT_EQ(Spell(mixed), "mixed({''})");
}

// ---- element lists -----------------------------------------------------------------------

std::vector<std::string> Names(MkIList* list) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; list && p <= list->Count(); ++p) names.push_back(*list->NameAt(p));
  if (list) MkIList::DeleteList(list);
  return names;
}

TEST_F(Placement, TheInsertListsHoldWhatMayStandBeforeOrAfterAndNeverEmptyLists) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* a = Add(seq, SeqA());
  EXPECT_EQ(Names(root->InsertableBefore(seq)), (std::vector<std::string>{"seq"}));
  // The names come sorted and not in model order. Everything in doc may follow a seq, but only
  // another seq may stand before it, as seq is the first member.
  EXPECT_EQ(Names(root->InsertableAfter(seq)),
            (std::vector<std::string>{"and", "ch", "mixed", "part", "rec", "seq"}));
  // a itself is offered because the a there is still empty, and c because the b between them is
  // optional.
  EXPECT_EQ(Names(seq->InsertableAfter(a)), (std::vector<std::string>{"a", "b", "c"}));
  MkDataDSU* c = Add(seq, SeqC());
  // Once c has content it can no longer be followed by another c, and no member comes after it, so
  // the answer is null.
  SetFirstText(c, "full");
  EXPECT_EQ(seq->InsertableAfter(c), nullptr);
  // After this unit: its enclosing element's list after the branch that holds it.
  EXPECT_EQ(Names(c->InsertableAfterThis()), Names(seq->InsertableAfter(c)));
  EXPECT_EQ(Names(a->InsertableBeforeThis()), Names(seq->InsertableBefore(a)));
  // The document has no enclosing element whose list could be asked.
  EXPECT_EQ(root->InsertableAfterThis(), nullptr);
}

// chap (head, ((p | l)+, sect*)), sect (head): the paras of a chapter stand deep in groups, as
// DocBook's do.
class DeepPlacement : public ::testing::Test {
 public:
  DeepPlacement() {
    using namespace MkContentType;
    using namespace MkConnector;
    MkElement* head = m.Element("head");
    MkElement* p = m.Element("p");
    MkElement* l = m.Element("l");
    MkElement* sect = m.Element("sect", kModelGroup, kSequence, {{head}});
    MkElement* blocks = m.Group(kChoice, {{p}, {l}});
    // Both groups are nameless, so p stands three steps below chap: body is {2}, the blocks group
    // {2, 1} and p {2, 1, 1}.
    MkElement* body = m.Group(kSequence, {Plus(blocks), Star(sect)});
    MkElement* chap = m.Element("chap", kModelGroup, kSequence, {{head}, {body}});
    m.Build(chap);
    // The text uses the notation of Spell. The outer braces are the body group, and each para has
    // a repetition of the blocks group to itself.
    tree.root = UnitBuilder::Build(m.model->GetTreeRoot(), "chap(head('H') {{p('one')} {p('two')} sect(head('S'))})");
  }
  // The units at child indexes from the chapter.
  MkDataDSU* At(std::initializer_list<std::int32_t> path) {
    // Walks by child position, unlike Sect() and P(), which use positions in the model. The sect
    // unit is the third child of the body, At({2, 3}), while its definition is the second member,
    // {2, 2}. A step that leads nowhere ends in null.
    MkDataDSU* unit = tree.root;
    for (std::int32_t step : path) unit = unit ? vcast<MkDataDSU>(unit->ChildAt(step)) : nullptr;
    return unit;
  }
  MkEddData* P() { return m.Node({2, 1, 1}); }
  MkEddData* Sect() { return m.Node({2, 2}); }

  UnitModel m;
  UnitTree tree;
};

TEST_F(DeepPlacement, JustBeforeOrAfterAUnitIsBesideItAndBesideEachGroupItBeginsOrEnds) {
  ASSERT_NE(tree.root, nullptr);
  MkDataDSU* one = At({2, 1, 1});
  MkDataDSU* two = At({2, 2, 1});
  MkDataDSU* sect = At({2, 3});
  ASSERT_EQ(Spell(two), "p('two')");
  // A repetition of the paras' group, from the body group the para's group stands in.
  EXPECT_EQ(Names(one->InsertableBeforeThis()), (std::vector<std::string>{"l", "p"}));
  // two ends its group, so what may follow the group counts as well: another blocks group with l
  // or p, or a sect.
  EXPECT_EQ(Names(two->InsertableAfterThis()), (std::vector<std::string>{"l", "p", "sect"}));
  // The last of the body and of the chapter: another sect, nothing after the chapter's body.
  EXPECT_EQ(Names(sect->InsertableAfterThis()), (std::vector<std::string>{"sect"}));
  // The head begins the chapter: nothing stands before it.
  EXPECT_EQ(At({1})->InsertableBeforeThis(), nullptr);

  MkDataDSU* beside = nullptr;
  // The answer is the unit that would take the new one, and beside is its child next to the gap.
  // The group around two holds one choice only, so a new p goes into the body, next to that group
  // and not next to two itself.
  MkDataDSU* target = two->PlaceBesideThis(P(), false, &beside);
  EXPECT_EQ(target, At({2}));
  EXPECT_EQ(beside, At({2, 2}));
  EXPECT_EQ(two->PlaceBesideThis(Sect(), false, &beside), nullptr) << "a sect never stands before a para";
  // On a refusal the pointer is reset, so the group found by the call before does not linger in
  // it.
  EXPECT_EQ(beside, nullptr);
  EXPECT_EQ(two->PlaceBesideThis(Sect(), true, &beside), At({2}));
  EXPECT_EQ(beside, At({2, 2}));
}

// ---- splits --------------------------------------------------------------------------------

TEST_F(Placement, ASplitAtANamedRepeatableAncestorBuildsTheChainDownToTheUnit) {
  MkDataDSU* ch = Add(root.root, Ch());
  MkDataDSU* group = Add(ch, Choices());
  MkDataDSU* x = Add(group, ChX());
  SetFirstText(x, "1");
  // Placed by position to get both alternatives into one group, so that something stands behind
  // the split point.
  SetFirstText(group->NewElementChildAtIndex(2, ChY(), 0), "2");
  ASSERT_EQ(Spell(root.root), "doc(ch({x('1') y('2')}))");
  // The group repeats too, but only named ancestors are asked for.
  MkDataDSU* part = x->SplitAtRepeatable(0, 1, 0, 8);
  EXPECT_EQ(Spell(root.root), "doc(ch({x('1')}) ch({y('2')}))");
  EXPECT_EQ(part, root->ChildAt(2));
}

TEST_F(Placement, ASplitBeforeTheUnitMovesTheUnitAlong) {
  MkDataDSU* ch = Add(root.root, Ch());
  MkDataDSU* group = Add(ch, Choices());
  SetFirstText(Add(group, ChX()), "1");
  MkDataDSU* y = group->NewElementChildAtIndex(2, ChY(), 0);
  SetFirstText(y, "2");
  // Split before y, so y itself goes along. Splitting behind it would find nothing further in the
  // group to move.
  y->SplitAtRepeatable(1, 1, 0, 8);
  EXPECT_EQ(Spell(root.root), "doc(ch({x('1')}) ch({y('2')}))");
}

TEST_F(Placement, ASplitWithFillRefillsBothParts) {
  MkDataDSU* part = PartWithX(*this, true);
  MkDataDSU* pick = vcast<MkDataDSU>(part->ChildAt(1));
  MkDataDSU* made = pick->SplitAncestorAt(part, 1, 1, 8);
  // The single pick can only end up in one of the parts. The other is left without its required
  // member and gets a new pick with x, the first alternative.
  EXPECT_EQ(Spell(root.root), "doc(part(pick(x(''))) part(pick(x('')) t('')))");
  EXPECT_EQ(made, root->ChildAt(2));
}

TEST_F(Placement, NothingIsSplitWithoutARepeatableAncestor) {
  MkDataDSU* seq = Add(root.root, Seq());
  MkDataDSU* a = Add(seq, SeqA());
  EXPECT_EQ(root->SplitAtRepeatable(0, 0, 0, 0), nullptr);
  EXPECT_EQ(a->SplitAncestorAt(root.root, 0, 0, 0), nullptr);  // the document has no parent
  // Both refusals leave the tree as it was, even though the seq around a could be split.
  EXPECT_EQ(Spell(root.root), "doc(seq(a('')))");
}

}  // namespace
