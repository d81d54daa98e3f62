// The content-model checks of element-definition nodes: omissibility, what may follow what,
// what may repeat, the exceptions that apply at a node, and the searches by content type.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "tests/dtd/MkEddDataTestSupport.h"

namespace {

using namespace MkOccurrence;
using namespace MkConnector;
using namespace MkContentType;

// doc (G) with G a group of named #PCDATA members p, q, r, ... of the given occurrences.
class GroupTest : public EddTest {
 protected:
  // Builds G, wraps it in a fresh document element and returns G's node, which is the root's first
  // child. At most four members can be given, because names holds four entries. Each call makes a
  // new tree, so a test that needs the root has to fetch it again afterwards.
  MkEddData* Group(std::int32_t connector, std::int32_t groupOccurrence, const std::vector<std::int32_t>& members) {
    MkElement* g = model.Group(connector, {});
    const char* names[] = {"p", "q", "r", "s"};
    for (std::size_t i = 0; i < members.size(); ++i)
      g->AddContentToken(members[i], model.Leaf(names[i])->GetElementId());
    // Each call makes a new document element: names are unique in a set.
    std::string name = "doc" + std::to_string(++m_docs);
    MkElement* doc = model.Named(name.c_str(), kModelGroup, kSequence, {{g, groupOccurrence}});
    Root(doc);
    return At({1});
  }
  // Positions start at 1: Member(group, 1) is p and Member(group, 3) is r.
  MkEddData* Member(MkEddData* group, std::int32_t i) { return vcast<MkEddData>(group->ChildAt(i)); }

 private:
  int m_docs = 0;
};

struct OmitCase {
  const char* model;
  std::int32_t connector;
  std::int32_t groupOccurrence;
  std::vector<std::int32_t> members;
  // In the table 1 means that the group may be left out, 0 that something in it is required, and 2
  // that it is a choice whose members are all required.
  std::int32_t expected;
};

class OmissibilityTest : public GroupTest, public ::testing::WithParamInterface<OmitCase> {};

TEST_P(OmissibilityTest, AGroupMayBeLeftOutWhenItsMembersMay) {
  const OmitCase& c = GetParam();
  EXPECT_EQ(Group(c.connector, c.groupOccurrence, c.members)->Omissibility(0), c.expected) << c.model;
}

// The group's own ? or * gives 1 even when all its members are required, as in (p, q)?. A + does
// not: (p, q)+ must occur once with both members, so it gives 0. In a sequence or an all-of group
// one required member is enough for 0, while in a choice one omissible member is enough for 1, in
// either position.
INSTANTIATE_TEST_SUITE_P(
    Table, OmissibilityTest,
    ::testing::Values(OmitCase{"(p?, q*)", kSequence, kOnce, {kOptional, kZeroOrMore}, 1},
                      OmitCase{"(p?, q)", kSequence, kOnce, {kOptional, kOnce}, 0},
                      OmitCase{"(p, q)+", kSequence, kOneOrMore, {kOnce, kOnce}, 0},
                      OmitCase{"(p | q)", kChoice, kOnce, {kOnce, kOnce}, 2},
                      // The choice of p, left out, leaves nothing: so may the group.
                      OmitCase{"(p? | q)", kChoice, kOnce, {kOptional, kOnce}, 1},
                      OmitCase{"(q | p?)", kChoice, kOnce, {kOnce, kOptional}, 1},
                      OmitCase{"(p* | q?)", kChoice, kOnce, {kZeroOrMore, kOptional}, 1},
                      OmitCase{"(p & q?)", kAllOf, kOnce, {kOnce, kOptional}, 0},
                      OmitCase{"(p, q)?", kSequence, kOptional, {kOnce, kOnce}, 1},
                      OmitCase{"(p | q)*", kChoice, kZeroOrMore, {kOnce, kOnce}, 1},
                      OmitCase{"() required", kSequence, kOnce, {}, 0}));

// The content of e is only p?, so e could be empty. With argument 0 just the occurrence of e
// counts, and a required e gives 0; with 1 its model is examined as well, and p? turns the answer
// into 1.
TEST_F(EddTest, ANamedElementIsLookedIntoOnlyWhenAsked) {
  MkElement* p = model.Named("p");
  MkElement* e = model.Named("e", kModelGroup, kSequence, {{p, kOptional}});
  MkElement* g = model.Group(kSequence, {{p, kZeroOrMore}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{e}, {e, kOptional}, {g}});
  Root(doc);
  EXPECT_EQ(At({1})->Omissibility(0), 0);
  EXPECT_EQ(At({1})->Omissibility(1), 1);
  EXPECT_EQ(At({2})->Omissibility(0), 1);
  EXPECT_EQ(At({3})->Omissibility(0), 1);  // an anonymous group is looked through
}

// Here a requires b and b requires a, so a search that kept looking into named elements would
// never end. The answer has to be 0, with the repeated element counted as required.
TEST_F(EddTest, OmissibilityDoesNotUnfoldARequiredCycle) {
  MkElement* a = model.Named("a", kModelGroup, kSequence);
  MkElement* b = model.Named("b", kModelGroup, kSequence, {{a}});
  // The cycle can only be closed now: a was first made without content, because b needs the
  // pointer to a.
  ElementModel::Define(a, kSequence, kModelGroup, {{b}});
  Root(a);
  EXPECT_EQ(At({1})->Omissibility(1), 0);
}

struct FollowCase {
  const char* model;
  std::int32_t connector;
  std::int32_t groupOccurrence;
  std::vector<std::int32_t> members;
  // Both are positions counted from 1, so 1 and 3 in (p, q, r) ask whether r may follow p.
  int a, b;  // member indexes
  // The table shows these answers: 0 allowed, 2 a required member would be skipped, 3 the second
  // comes no later than the first and nothing repeats, 5 two members of a choice that does not
  // repeat, 6 a connector that is not known.
  std::int32_t expected;
};

class CheckFollowTest : public GroupTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CheckFollowTest, AnswersWhetherTheSecondMayFollowTheFirst) {
  const FollowCase& c = GetParam();
  MkEddData* group = Group(c.connector, c.groupOccurrence, c.members);
  EXPECT_EQ(group->CheckFollow(Member(group, c.a), Member(group, c.b)), c.expected)
      << c.model << ": " << c.a << " then " << c.b;
}

// Going backwards needs a repeating group, and whatever is passed on the way round has to be
// omissible. In (p, q, r)* going from q to p skips the required r and gives 2; with r? nothing
// required is skipped and the answer is 0. From r to p nothing lies between, so that is 0 as well.
// An all-of group has no order, so r may come before p.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckFollowTest,
    ::testing::Values(
        FollowCase{"(p, q?, r)", kSequence, kOnce, {kOnce, kOptional, kOnce}, 1, 3, 0},
        FollowCase{"(p, q, r)", kSequence, kOnce, {kOnce, kOnce, kOnce}, 1, 3, 2},
        FollowCase{"(p, q, r)", kSequence, kOnce, {kOnce, kOnce, kOnce}, 1, 2, 0},
        FollowCase{"(p, q, r) backwards", kSequence, kOnce, {kOnce, kOnce, kOnce}, 2, 1, 3},
        FollowCase{"(p, q, r)* round again", kSequence, kZeroOrMore, {kOnce, kOnce, kOnce}, 3, 1, 0},
        FollowCase{"(p, q, r)* over r", kSequence, kZeroOrMore, {kOnce, kOnce, kOnce}, 2, 1, 2},
        FollowCase{"(p, q, r?)* over r?", kSequence, kZeroOrMore, {kOnce, kOnce, kOptional}, 2, 1, 0},
        FollowCase{"(p | q)", kChoice, kOnce, {kOnce, kOnce}, 1, 2, 5},
        FollowCase{"(p | q)*", kChoice, kZeroOrMore, {kOnce, kOnce}, 1, 2, 0},
        FollowCase{"(p & q & r)", kAllOf, kOnce, {kOnce, kOnce, kOnce}, 3, 1, 0},
        FollowCase{"(p, q) p twice", kSequence, kOnce, {kOnce, kOnce}, 1, 1, 3},
        FollowCase{"(p*, q) p twice", kSequence, kOnce, {kZeroOrMore, kOnce}, 1, 1, 0},
        FollowCase{"unknown connector", 777, kOnce, {kOnce, kOnce}, 1, 2, 6}));

// doc (x, G) with G of the given connector and occurrence over p, q.
class NestedFollowTest : public EddTest {
 protected:
  // In the tree x is at {1}, G at {2}, p at {2, 1} and q at {2, 2}. Only the occurrence of p can
  // be varied; q is always required.
  MkEddData* Build(std::int32_t connector, std::int32_t occurrence, std::int32_t pOccurrence = kOnce) {
    x = model.Named("x");
    p = model.Named("p");
    q = model.Named("q");
    MkElement* g = model.Group(connector, {{p, pOccurrence}, {q}});
    return Root(model.Named("doc", kModelGroup, kSequence, {{x}, {g, occurrence}}));
  }
  MkElement *x, *p, *q;
};

TEST_F(NestedFollowTest, AllowedInsideTheGroupIsAllowedAtTheElement) {
  MkEddData* root = Build(kSequence, kOnce);
  EXPECT_EQ(root->CheckFollow(At({2, 1}), At({2, 2})), 0);
  // From q back to p would need a second round, but neither G nor the content of doc repeats.
  EXPECT_EQ(root->CheckFollow(At({2, 2}), At({2, 1})), 3);
  EXPECT_EQ(root->CheckFollow(At({1}), At({2, 2})), 2);  // p is required first
  EXPECT_EQ(root->CheckFollow(At({1}), At({2, 1})), 0);
}

// The step from x to q passes only p?, so the 2 expected for a required p becomes 0.
TEST_F(NestedFollowTest, AnOptionalFirstMemberLetsTheSecondFollowOutside) {
  MkEddData* root = Build(kSequence, kOnce, kOptional);
  EXPECT_EQ(root->CheckFollow(At({1}), At({2, 2})), 0);
}

// The question is put to the root and not to the group, and the answer is 3, whereas the table
// above has 5 when the choice itself is asked about its members.
TEST_F(NestedFollowTest, AnOrGroupThatDoesNotRepeatNeedsARepetitionAbove) {
  MkEddData* root = Build(kChoice, kOnce);
  EXPECT_EQ(root->CheckFollow(At({2, 1}), At({2, 2})), 3);
}

TEST_F(NestedFollowTest, ARepeatableOrGroupLetsItsMembersFollowEachOther) {
  MkEddData* root = Build(kChoice, kZeroOrMore);
  EXPECT_EQ(root->CheckFollow(At({2, 1}), At({2, 2})), 0);
  // With the group repeating, a member may also follow itself, although q occurs only once in each
  // round.
  EXPECT_EQ(root->CheckFollow(At({2, 2}), At({2, 2})), 0);
}

// The choice itself occurs once, but each round of outer brings a new choice. It is the only
// member of outer, so no required member lies between p and the next q.
TEST_F(EddTest, AnOrGroupRepeatsThroughARepeatableGroupAbove) {
  MkElement* p = model.Named("p");
  MkElement* q = model.Named("q");
  MkElement* choice = model.Group(kChoice, {{p}, {q}});
  MkElement* outer = model.Group(kSequence, {{choice}});
  MkEddData* root = Root(model.Named("doc", kModelGroup, kSequence, {{outer, kZeroOrMore}}));
  EXPECT_EQ(root->CheckFollow(At({1, 1, 1}), At({1, 1, 2})), 0);
}

// The four groups are (p, q?), (p, q?)*, (p, q)* and (p+, q), each asked about p. The first gives
// 3 because nothing repeats. The second gives 0, since the way round passes only q?. The third
// gives 2, as the required q stands before the next p. The last gives 0 because p itself repeats.
TEST_F(GroupTest, CheckRepeatLooksForARepeatableEnclosingGroup) {
  MkEddData* group = Group(kSequence, kOnce, {kOnce, kOptional});
  auto* root = vcast<MkEddData>(tree->GetRoot());
  EXPECT_EQ(root->CheckRepeat(Member(group, 1)), 3);

  group = Group(kSequence, kZeroOrMore, {kOnce, kOptional});
  root = vcast<MkEddData>(tree->GetRoot());
  EXPECT_EQ(root->CheckRepeat(Member(group, 1)), 0);

  group = Group(kSequence, kZeroOrMore, {kOnce, kOnce});
  root = vcast<MkEddData>(tree->GetRoot());
  EXPECT_EQ(root->CheckRepeat(Member(group, 1)), 2);

  group = Group(kSequence, kOnce, {kOneOrMore, kOnce});
  root = vcast<MkEddData>(tree->GetRoot());
  EXPECT_EQ(root->CheckRepeat(Member(group, 1)), 0);
}

// The group is (p?, q, r*). So q counts as both first and last, since its neighbours can be left
// out, while the required q keeps r from the start and p from the end.
TEST_F(GroupTest, AtStartAndAtEndSkipOmissibleNeighbours) {
  MkEddData* group = Group(kSequence, kOnce, {kOptional, kOnce, kZeroOrMore});
  EXPECT_EQ(group->IsAtStartWithin(Member(group, 2)), 1);
  EXPECT_EQ(group->IsAtEndWithin(Member(group, 2)), 1);
  EXPECT_EQ(group->IsAtStartWithin(Member(group, 3)), 0);
  EXPECT_EQ(group->IsAtEndWithin(Member(group, 1)), 0);
  // A node is at the start of itself.
  EXPECT_EQ(group->IsAtStartWithin(group), 1);
  // Nothing stands after the last member or before the first, and having no neighbours counts as
  // all of them being omissible.
  EXPECT_EQ(Member(group, 3)->AllAfterOmissible(), 1);
  EXPECT_EQ(Member(group, 1)->AllBeforeOmissible(), 1);
}

// doc includes p and q and excludes r; its member e excludes q; e's member t is EMPTY.
class ExceptionIdsTest : public EddTest {
 protected:
  ExceptionIdsTest() {
    p = model.Named("p");
    q = model.Named("q");
    r = model.Named("r");
    t = model.Named("t", kEmpty);
    e = model.Named("e", kModelGroup, kSequence, {{t}});
    doc = model.Named("doc", kModelGroup, kSequence, {{e}});
    doc->AddInclusion(p->GetElementId());
    doc->AddInclusion(q->GetElementId());
    doc->AddExclusion(r->GetElementId());
    e->AddExclusion(q->GetElementId());
    // Both doc and e exclude r, which gives the test for repeated ids its duplicate.
    e->AddExclusion(r->GetElementId());
    Root(doc);
  }
  std::int32_t Id(MkElement* element) { return element->GetElementId(); }
  MkElement *p, *q, *r, *t, *e, *doc;
};

TEST_F(ExceptionIdsTest, IdsGatherFromTheAncestorsOnceEach) {
  // The ids of doc come before those of e: r from doc, then q from e. The second r is dropped,
  // although e itself lists q first and r after it.
  EXPECT_EQ(TakeNumbers(At({1})->ExcludedIds()), (std::vector<std::int32_t>{Id(r), Id(q)}));
  EXPECT_EQ(TakeNumbers(At({})->IncludedIds()), (std::vector<std::int32_t>{Id(p), Id(q)}));
}

// At e the inclusions of doc are p and q, and e takes away q, leaving p. Once e excludes p too
// nothing is left, and the answer is then a null pointer and not an empty list.
TEST_F(ExceptionIdsTest, WhatAnElementExcludesIsNotIncludedBelowIt) {
  EXPECT_EQ(TakeNumbers(At({1})->IncludedIds()), (std::vector<std::int32_t>{Id(p)}));
  e->AddExclusion(Id(p));
  Root(doc);
  EXPECT_EQ(At({1})->IncludedIds(), nullptr);
}

TEST_F(ExceptionIdsTest, AnEmptyElementHasNoExceptions) {
  // The ancestors of t have both inclusions and exclusions, yet t can hold no content, so none
  // apply to it.
  EXPECT_EQ(At({1, 1})->ExcludedIds(), nullptr);
  EXPECT_EQ(At({1, 1})->IncludedIds(), nullptr);
}

// doc (inner (t), e, t2, (g)) with t and t2 #PCDATA, e EMPTY, g an anonymous group.
class TypeSearchTest : public EddTest {
 protected:
  TypeSearchTest() {
    t = model.Named("t");
    MkElement* inner = model.Named("inner", kModelGroup, kSequence, {{t}});
    MkElement* e = model.Named("e", kEmpty);
    t2 = model.Named("t2");
    MkElement* g = model.Group(kChoice, {{e}});
    // The positions used below are inner {1}, t {1, 1}, the first e {2}, t2 {3}, g {4} and the e
    // inside g {4, 1}.
    root = Root(model.Named("doc", kModelGroup, kSequence, {{inner}, {e}, {t2}, {g}}));
    types = Numbers({kPCData});
  }
  ~TypeSearchTest() override { MkIList::DeleteList(types); }
  MkElement *t, *t2;
  MkEddData* root;
  MkIList* types;
};

// With 0 as second argument named elements are found, with 1 only anonymous groups, and 5 matches
// nothing here. The third argument decides whether named elements are searched inside: with 1 the
// t within inner is reached before t2. With 1 as fourth argument the root is passed over, so the
// first named group is inner; the call with 0 there answers the root itself.
TEST_F(TypeSearchTest, FindsTheFirstNamedTextElementOfTheModel) {
  EXPECT_EQ(root->FindTypeInModel(types, 0, 0, 1, 1), At({3}));
  EXPECT_EQ(root->FindTypeInModel(types, 0, 1, 1, 1), At({1, 1}));
  EXPECT_EQ(root->FindTypeInModel(types, 1, 1, 1, 1), nullptr);
  MkIList* groups = Numbers({kModelGroup});
  EXPECT_EQ(root->FindTypeInModel(groups, 1, 0, 1, 1), At({4}));
  EXPECT_EQ(root->FindTypeInModel(groups, 0, 0, 1, 1), At({1}));
  EXPECT_EQ(root->FindTypeInModel(groups, 2, 0, 0, 1), root);
  EXPECT_EQ(root->FindTypeInModel(groups, 5, 0, 1, 1), nullptr);
  MkIList::DeleteList(groups);
}

// A null position starts from the beginning. The search does not enter the named inner, so from
// {1} it goes on to t2 and not to t, but it does enter the anonymous g, where it finds the second
// e. The position passed in is not an answer itself, and null means that no further match exists.
TEST_F(TypeSearchTest, NextTypePositionGoesOnThroughTheModel) {
  EXPECT_EQ(root->NextTypePosition(types, 0, nullptr, 0, 0), At({3}));
  EXPECT_EQ(root->NextTypePosition(types, 0, At({1}), 0, 0), At({3}));
  EXPECT_EQ(root->NextTypePosition(types, 0, At({3}), 1, 0), nullptr);
  MkIList* empties = Numbers({kEmpty});
  EXPECT_EQ(root->NextTypePosition(empties, 0, At({2}), 0, 0), At({4, 1}));
  MkIList::DeleteList(empties);
}

}  // namespace
