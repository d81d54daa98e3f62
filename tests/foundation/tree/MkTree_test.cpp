// Definition trees: node ids, lazy children and the recursion guard, searches, the next
// position in a content model, paths, and what a tree stores.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/tree/MkNode.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vexception.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/tree/MkDefinitionTreeSupport.h"

namespace {

using namespace MkOccurrence;
using namespace MkConnector;
using MkContentType::kEmpty;
using MkContentType::kPCData;

// The steps are child positions counted from 1, so {2, 1} is the first child of the second child
// and an empty list is the start node itself. The list is released from its owner, so the caller
// must hand it to MkIList::DeleteList.
MkIList* TreePath(std::initializer_list<std::int32_t> steps) {
  MkOwner<MkIList> path = MkMake<MkIList>();
  for (std::int32_t step : steps) path->AppendNumber(step);
  return path.release();
}

// Lists count from 1, hence the loop from 1 up to and including Count().
std::vector<std::int32_t> TreeNumbers(MkIList* list) {
  std::vector<std::int32_t> out;
  for (std::int32_t p = 1; p <= list->Count(); ++p) out.push_back(list->NumberAt(p));
  return out;
}

// A null node, name or text gives an empty string, so a wrong node shows as a failed comparison
// instead of a crash.
std::string NameOf(MkNode* node) {
  return node && node->GetName() && node->GetName()->GetText() ? *node->GetName()->GetText() : "";
}

// A tree over an element model; the tree goes before the model.
class TreeTest : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so the nodes are gone before
  // model deletes the element set they point into. Tests that never call Root delete a null
  // pointer here, which does nothing.
  ~TreeTest() override { delete tree; }

  // Overwrites tree without deleting the one before, so a test that wants a second tree must
  // delete the first itself. With deep 0 only the root and its children are built; any other value
  // expands the whole tree within CreateRoot, which can then raise.
  MkNode* Root(MkElement* element, std::int32_t deep = 0) {
    tree = new MkTree(nullptr, nullptr, 100, 100000);
    tree->CreateRoot(element, model.Set(), deep);
    return tree->GetRoot();
  }

  ElementModel model;
  MkTree* tree = nullptr;
};

// Both ends of the range are given out: 100 to 102 makes three ids. After that the answer stays 0,
// which therefore can't be used as the id of a node.
TEST(MkTreeIds, HandsOutItsRangeThenZero) {
  MkTree tree(nullptr, nullptr, 100, 102);
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(tree.NextNodeId());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{100, 101, 102, 0, 0}));
}

// The last two bytes, F2 00, are the class id 242 with the low byte first. Neither the nodes nor
// the id range are written, which is why the copy has no root and reports 777 as its first id and
// not 100.
TEST(MkTreeStorage, IsItsTagAndClassIdAloneAndReadsBackEmpty) {
  MkTree tree(nullptr, nullptr, 100, 200);
  MemoryStream out;
  out.WriteObject(&tree);
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 F2 00");

  MemoryStream in(out.Bytes());
  MkBasicData* read = in.ReadObject();
  auto* copy = vcast<MkTree>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRoot(), nullptr);
  EXPECT_EQ(copy->GetFirstNodeId(), 777);
  // Reading must use up exactly what was written, or an object stored after the tree would be read
  // from the wrong place.
  EXPECT_EQ(in.GetPosition(), in.GetSize());
  delete read;
}

// An element without content tokens settles as a leaf: no children, yet expanded. Code that looks
// for nodes still to be opened must ask IsExpanded, because a child count of 0 doesn't tell the
// two apart.
TEST_F(TreeTest, RootWithoutTokensIsALeafOnceAsked) {
  MkNode* root = Root(model.Named("p"));
  EXPECT_EQ(root->GetLevel(), 1);
  EXPECT_EQ(root->GetOccurrence(), kOnce);
  EXPECT_EQ(root->GetNodeId(), 100);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_EQ(root->IsLeaf(), 1);
  EXPECT_EQ(root->GetExpandState(), MkNode::kStateLeaf);
  EXPECT_TRUE(root->IsExpanded());
}

TEST_F(TreeTest, ChildrenAreBuiltOnFirstAccessOnly) {
  MkElement* p = model.Named("p");
  MkElement* q = model.Named("q");
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{p}, {q, kZeroOrMore}});
  Root(doc);
  // CreateRoot has already built the children of the root, so a separate node at level 1 is needed
  // to see the state before the first access.
  MkNode fresh(1, kOnce, doc->GetElementId(), model.Set(), 7, nullptr, tree);
  EXPECT_FALSE(fresh.IsExpanded());
  // Asking for the count is itself what builds the children, as the change of IsExpanded around
  // this line shows. A caller that must not build has to test IsExpanded first.
  EXPECT_EQ(fresh.ChildCount(), 2);
  EXPECT_TRUE(fresh.IsExpanded());
  MkNode* first = fresh.ChildAt(1);
  EXPECT_EQ(fresh.ChildCount(), 2);
  // The same pointer again: later calls return the nodes already built, so callers may hold on to
  // them.
  EXPECT_EQ(fresh.ChildAt(1), first);
  EXPECT_EQ(first->GetLevel(), 2);
  EXPECT_EQ(fresh.ChildAt(2)->GetOccurrence(), kZeroOrMore);
  EXPECT_EQ(first->GetNextSibling(), fresh.ChildAt(2));
  EXPECT_EQ(fresh.ChildAt(2)->GetPrevSibling(), first);
  EXPECT_EQ(first->GetPrevSibling(), nullptr);
  EXPECT_EQ(fresh.GetExpandState(), MkNode::kStateExpandable);
  // The node stands outside the tree's own nodes, so the test releases its two children here,
  // while the tree and the element set still exist.
  fresh.DeleteChildren(0);
}

TEST_F(TreeTest, DeepExpansionStopsAtTheFirstRecursiveNode) {
  MkElement* e = model.Named("e", MkContentType::kModelGroup, kSequence);
  // An element must exist before a token can carry its id, so e is made first and given its model,
  // itself as an optional member, in a second step.
  ElementModel::Define(e, kSequence, MkContentType::kModelGroup, {{e, kOptional}});
  MkNode* root = Root(e);
  root->ExpandAll();
  MkNode* inner = root->ChildAt(1);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->IsRecursive(), 1);
  EXPECT_EQ(inner->GetExpandState(), MkNode::kStateRecursive);
  // A recursive node counts as expanded although it has no children. That is what ends ExpandAll,
  // which would otherwise go down through e for ever.
  EXPECT_TRUE(inner->IsExpanded());
  EXPECT_EQ(inner->ChildCount(), 0);
  inner->Expand();
  EXPECT_EQ(inner->ChildCount(), 0);
  // Expand respects the recursion guard and leaves the node empty; BuildChildren goes past it and
  // makes one level.
  inner->BuildChildren(0);
  EXPECT_EQ(inner->ChildCount(), 1);
  EXPECT_EQ(inner->ChildAt(1)->ChildCount(), 1);  // one more level, on demand
  inner->BuildChildren(0);
  EXPECT_EQ(inner->ChildCount(), 1);  // never a second set
}

TEST_F(TreeTest, ClearChangedAndDeletionBuildNothing) {
  MkElement* e = model.Named("e", MkContentType::kModelGroup, kSequence);
  // The element contains itself, so a walk that reached children through the building accessors
  // would open a new level at each step. The deletion named in the test is the destructor of fresh
  // at the end of the scope.
  ElementModel::Define(e, kSequence, MkContentType::kModelGroup, {{e}});
  MkNode fresh(1, kOnce, e->GetElementId(), model.Set(), 1, nullptr, nullptr);
  fresh.ClearChanged();
  EXPECT_FALSE(fresh.IsExpanded());
}

TEST_F(TreeTest, ChildByElementIdTakesTheLastAndFindByElementIdTheFirst) {
  MkElement* p = model.Named("p");
  MkElement* g = model.Group(kSequence, {{p}});
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{g}, {p}, {p}});
  MkNode* root = Root(doc);
  // The model is ((p), p, p). ChildByElementId looks at direct children only and keeps the last
  // match, position 3. FindByElementId goes down into each child before the next one, so it meets
  // the p at 1.1 before the one at 2.
  EXPECT_EQ(root->ChildByElementId(p->GetElementId()), root->ChildAt(3));
  EXPECT_EQ(root->FindByElementId(p->GetElementId()), root->ChildAt(1)->ChildAt(1));
  EXPECT_EQ(root->HasChildElementId(g->GetElementId()), 1);
  EXPECT_EQ(root->FindByNodeId(root->ChildAt(2)->GetNodeId()), root->ChildAt(2));
  // The answer is the direct child whose branch holds the node, not the node itself; a node
  // outside the branch gives null, as the sibling on the next line does.
  EXPECT_EQ(root->ChildOnPathTo(root->ChildAt(1)->ChildAt(1)), root->ChildAt(1));
  EXPECT_EQ(root->ChildAt(2)->ChildOnPathTo(root->ChildAt(1)), nullptr);
}

TEST_F(TreeTest, FindElementInModelLooksThroughGroupsNotIntoNamedElements) {
  MkElement* x = model.Named("x");
  MkElement* inner = model.Named("inner", MkContentType::kModelGroup, kSequence, {{x}});
  MkElement* g = model.Group(kChoice, {{inner}, {x}});
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{g}});
  MkNode* root = Root(doc);
  MkNode* group = root->ChildAt(1);
  // The x inside inner comes first in document order, but inner is a named element and stays
  // closed to the search, so the answer is the x that is a direct member of the group.
  EXPECT_EQ(root->FindElementInModel(x->GetElementId(), 0, 1, 1), group->ChildAt(2));
  EXPECT_EQ(root->FindElementInModel(doc->GetElementId(), 0, 1, 1), nullptr);
  // With the second and third arguments both 0 a named start node isn't searched; setting the
  // second to 1 opens its own model, and the x at its first position is found.
  EXPECT_EQ(group->ChildAt(1)->FindElementInModel(x->GetElementId(), 0, 0, 1), nullptr);
  EXPECT_EQ(group->ChildAt(1)->FindElementInModel(x->GetElementId(), 1, 0, 1), group->ChildAt(1)->ChildAt(1));
}

// The three positions count from 1 like child positions. They go to ChildAt unchanged, but need 1
// taken off to index the members array.
struct NextCase {
  const char* what;
  std::int32_t connector;
  std::int32_t occurrence;
  int from;      // member index
  int lookFor;   // member index
  int expected;  // member index, 0 for none
};

class NextPositionTest : public TreeTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextPositionTest, AnswersTheMemberTheModelAllowsNext) {
  const NextCase& c = GetParam();
  MkElement* members[] = {model.Named("p"), model.Named("q"), model.Named("r")};
  MkElement* g = model.Group(c.connector, {{members[0]}, {members[1]}, {members[2]}});
  // The occurrence belongs to the token for the group in doc, not to the members, which all occur
  // once. It alone decides whether the group may start over.
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{g, c.occurrence}});
  MkNode* group = Root(doc)->ChildAt(1);
  MkNode* answer =
      group->NextPosition(members[c.lookFor - 1]->GetElementId(), group->ChildAt(c.from), 1, 0);
  EXPECT_EQ(answer, c.expected ? group->ChildAt(c.expected) : nullptr) << c.what;
}

// From q, the second member of a sequence, p lies behind: with kOnce there is no answer, while *
// and + allow a new round and give position 1. A choice made once is used up, even for the same
// member. In an and-group the other members stay open in either direction, but the same one needs
// a repeatable group.
INSTANTIATE_TEST_SUITE_P(
    Table, NextPositionTest,
    ::testing::Values(NextCase{"sequence: later member", kSequence, kOnce, 1, 3, 3},
                      NextCase{"sequence once: no way back", kSequence, kOnce, 2, 1, 0},
                      NextCase{"sequence *: round again", kSequence, kZeroOrMore, 2, 1, 1},
                      NextCase{"sequence +: round again", kSequence, kOneOrMore, 2, 1, 1},
                      NextCase{"or once: itself", kChoice, kOnce, 1, 1, 0},
                      NextCase{"or *: itself again", kChoice, kZeroOrMore, 1, 1, 1},
                      NextCase{"or *: another member", kChoice, kZeroOrMore, 1, 2, 2},
                      NextCase{"and: another member", kAllOf, kOnce, 1, 2, 2},
                      NextCase{"and once: not itself", kAllOf, kOnce, 1, 1, 0},
                      NextCase{"and *: itself again", kAllOf, kZeroOrMore, 1, 1, 1}));

TEST_F(TreeTest, NextPositionClimbsOutOfAGroupAsASequence) {
  MkElement* p = model.Named("p");
  MkElement* q = model.Named("q");
  MkElement* g = model.Group(kChoice, {{p}});
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{g}, {q}});
  MkNode* root = Root(doc);
  // The search is asked at the root but starts from p at 1.1. Nothing in the group matches q, so
  // it goes on after the group in the enclosing sequence and lands on position 2.
  EXPECT_EQ(root->NextPosition(q->GetElementId(), root->ChildAt(1)->ChildAt(1), 1, 0), root->ChildAt(2));
  // Without a start node the search begins at the front of the model and enters groups, so it
  // answers 1.1.
  EXPECT_EQ(root->NextPosition(p->GetElementId(), nullptr, 1, 0), root->ChildAt(1)->ChildAt(1));
}

TEST_F(TreeTest, NodeAtPathFollowsIndexesAndLeavesThePath) {
  MkElement* p = model.Named("p");
  MkElement* g = model.Group(kSequence, {{p}});
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{p}, {g}});
  MkNode* root = Root(doc);
  MkIList* path = TreePath({2, 1});
  EXPECT_EQ(root->NodeAtPath(path), root->ChildAt(2)->ChildAt(1));
  // The list still holds both steps after the lookup, so a caller can use the same path again.
  EXPECT_EQ(TreeNumbers(path), (std::vector<std::int32_t>{2, 1}));
  MkIList::DeleteList(path);
  MkIList* empty = TreePath({});
  EXPECT_EQ(root->NodeAtPath(empty), root);
  MkIList::DeleteList(empty);
}

TEST_F(TreeTest, PathsThatLeaveTheTreeFindNoNode) {
  MkElement* p = model.Named("p");
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{p}, {p}});
  MkNode* root = Root(doc);
  // Position 3 is past the end, 0 and -1 lie before the first child, and {2, 1} and {1, 1, 1} go
  // below a leaf. In the last case the first step fails with another still to come, and that one
  // must not be taken from a null node.
  for (auto steps : {std::vector<std::int32_t>{3}, {0}, {-1}, {2, 1}, {1, 1, 1}, {-19000, 1}}) {
    MkOwner<MkIList> path = MkMake<MkIList>();
    for (std::int32_t step : steps) path->AppendNumber(step);
    EXPECT_EQ(root->NodeAtPath(path.get()), nullptr) << steps.size() << " steps from " << steps[0];
  }
}

TEST_F(TreeTest, CloneKeepsIdentityButNoTreeOrChildren) {
  MkElement* p = model.Named("p");
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{p}});
  MkNode* child = Root(doc)->ChildAt(1);
  // The copy shares the element set and repeats the node id, but belongs to no tree or parent, so
  // nothing else deletes it. Looking up a node by its id is only unique among the nodes of one
  // tree.
  MkNode* copy = child->Clone();
  EXPECT_EQ(copy->GetNodeId(), child->GetNodeId());
  EXPECT_EQ(copy->GetLevel(), 2);
  EXPECT_EQ(copy->GetElementId(), p->GetElementId());
  EXPECT_EQ(copy->GetSource(), model.Set());
  EXPECT_EQ(copy->GetDefinition(), p);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->GetTree(), nullptr);
  EXPECT_FALSE(copy->IsExpanded());
  delete copy;
}

TEST_F(TreeTest, ChildItemsNameEachChild) {
  MkElement* p = model.Named("p");
  MkElement* q = model.Named("q", kEmpty);
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence, {{q}, {p}});
  MkNode* root = Root(doc);
  MkIList* items = root->ChildItems();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Count(), 2);
  // Items follow the order of the model, not of declaration: q was declared second but is listed
  // first.
  EXPECT_EQ(*items->NameAt(1), "q");
  EXPECT_EQ(items->ObjectAt(2), root->ChildAt(2));
  // The list only refers to the nodes. Deleting it leaves them in the tree, and the next line goes
  // on using them.
  MkIList::DeleteList(items);
  // A node without children gives null and not an empty list, so callers must test before they
  // count.
  EXPECT_EQ(root->ChildAt(1)->ChildItems(), nullptr);
  MkIList* siblings = root->ChildAt(1)->SiblingItems();
  // The node asked is in its own sibling list, hence 2 for a node with one sibling.
  EXPECT_EQ(siblings->Count(), 2);
  MkIList::DeleteList(siblings);
}

class NameList : public MkNode::Acceptor {
 public:
  explicit NameList(std::vector<std::string> refused) : m_refused(std::move(refused)) {}
  std::int32_t Test(MkHandle* name) override {
    // The name is noted before it is judged, so a refused name is also the last entry in seen.
    seen.push_back(name && name->GetText() ? *name->GetText() : "");
    for (const std::string& r : m_refused)
      if (seen.back() == r) return 0;
    // Neither 0 nor 1, so the tests can tell an answer passed on from the acceptor from the 1 that
    // a childless node gives by itself.
    return 7;
  }
  std::vector<std::string> seen;

 private:
  std::vector<std::string> m_refused;
};

TEST_F(TreeTest, AllChildrenAcceptedStopsAtTheFirstRefusal) {
  MkElement* doc = model.Named("doc", MkContentType::kModelGroup, kSequence,
                               {{model.Named("a")}, {model.Named("b")}, {model.Named("c")}});
  MkNode* root = Root(doc);
  NameList all({});
  EXPECT_EQ(root->AllChildrenAccepted(&all), 7);
  EXPECT_EQ(all.seen, (std::vector<std::string>{"a", "b", "c"}));
  NameList noB({"b"});
  EXPECT_EQ(root->AllChildrenAccepted(&noB), 0);
  // c is missing because the walk ends at the refusal and later children aren't asked.
  EXPECT_EQ(noB.seen, (std::vector<std::string>{"a", "b"}));
  NameList leaf({});
  EXPECT_EQ(root->ChildAt(1)->AllChildrenAccepted(&leaf), 1);
  EXPECT_EQ(NameOf(root->ChildAt(3)), "c");
}

// ---- node budget and node ids ----------------------------------------------------------------

// e0 a leaf, and each of e1 .. en lists the one below it twice: the full expansion of en makes
// 2^(n+1) - 2 nodes below its root.
MkElement* Doubling(ElementModel& model, int n) {
  MkElement* below = model.Named("e0");
  for (int i = 1; i <= n; ++i) {
    std::string name = "e" + std::to_string(i);
    // Built from the bottom up, since a token needs the id of an element that exists. Both tokens
    // name the same element but each makes its own node: for n = 3 that is 2 + 4 + 8 = 14.
    below = model.Named(name.c_str(), MkContentType::kModelGroup, kSequence, {{below}, {below}});
  }
  return below;
}

// What a walk over the built nodes finds; it builds nothing.
struct Census {
  int nodes = 0;
  int closed = 0;
  bool idsRepeat = false;      // an id 0, or one two nodes share
  bool levelsComplete = true;  // every expanded node has all of its children, or none
  std::set<std::int32_t> ids;
};

void Walk(MkNode* node, Census& census) {
  ++census.nodes;
  // insert reports false in second when the id is already in the set, which is how a repeated id
  // is noticed.
  if (node->GetNodeId() == 0 || !census.ids.insert(node->GetNodeId()).second) census.idsRepeat = true;
  // This test must come before ChildCount, which would build the children and so change the tree
  // being counted.
  if (!node->IsExpanded()) {
    ++census.closed;
    return;
  }
  std::int32_t tokens = node->GetDefinition() ? node->GetDefinition()->CountContentTokens() : 0;
  std::int32_t children = node->ChildCount();
  // No children at all is accepted because a recursive node is expanded and empty; what must not
  // occur is a level built in part.
  if (children != 0 && children != tokens) census.levelsComplete = false;
  for (std::int32_t p = 1; p <= children; ++p) Walk(node->ChildAt(p), census);
}

TEST_F(TreeTest, AFullExpansionStopsAtTheBudgetWithAClearError) {
  // The full expansion of e18 has 2^19 - 2 = 524286 nodes. The range has to hold more ids than the
  // budget of 100000 has nodes, or the tree would run out of ids first and raise the other error.
  tree = new MkTree(nullptr, nullptr, 100, 1200000);  // ids for more than the budget
  tree->CreateRoot(Doubling(model, 18), model.Set(), 0);  // half a million nodes in full
  MkNode* root = tree->GetRoot();
  try {
    root->ExpandAll();
    ADD_FAILURE() << "expanded in full";
  } catch (const vargumentError& error) {
    EXPECT_EQ(error.Code(), 777);
    EXPECT_NE(error.Text().find("expanding \"e18\" in full would make more than 100000 nodes"),
              std::string::npos)
        << error.Text();
  }
  Census census;
  Walk(root, census);
  EXPECT_FALSE(census.idsRepeat);
  EXPECT_TRUE(census.levelsComplete);
  EXPECT_LE(census.nodes, 3 + MkTree::kExpansionBudget);  // the root and its children were there
  // The expansion works until the budget is nearly spent, instead of refusing before it makes
  // anything.
  EXPECT_GT(census.nodes, MkTree::kExpansionBudget / 2);
  ASSERT_GT(census.closed, 0);

  // The tree stays usable: a node left closed opens when asked, and a level at a time the
  // whole tree can still be walked.
  MkNode* deepest = root;
  while (deepest->IsExpanded() && deepest->ChildCount() > 0) deepest = deepest->LastChild();
  EXPECT_FALSE(deepest->IsExpanded());
  // ChildCount opens the closed node, one level only, which the failed expansion must not have
  // prevented.
  EXPECT_EQ(deepest->ChildCount(), deepest->GetDefinition()->CountContentTokens());
}

TEST_F(TreeTest, TheBudgetCountsTheNodesOfOneExpansion) {
  MkElement* top = Doubling(model, 3);  // 14 nodes below the root
  // 14 is exactly enough and 13 is one short. With 1 or 0 not even the first pair fits, and as a
  // level is never built in part the root stays alone.
  const struct {
    std::int32_t budget;
    bool raises;
  } cases[] = {{14, false}, {100, false}, {13, true}, {2, true}, {1, true}, {0, true}};
  for (const auto& c : cases) {
    delete tree;
    tree = new MkTree(nullptr, nullptr, 100, 100000);
    // Must be set before CreateRoot, which does the whole expansion here because its last argument
    // is 1.
    tree->SetExpansionBudget(c.budget);
    bool raised = false;
    try {
      tree->CreateRoot(top, model.Set(), 1);
    } catch (const vargumentError&) {
      raised = true;
    }
    EXPECT_EQ(raised, c.raises) << c.budget;
    Census census;
    // The root is there even when CreateRoot has raised, so the unfinished tree can be walked like
    // any other.
    Walk(tree->GetRoot(), census);
    EXPECT_FALSE(census.idsRepeat) << c.budget;
    EXPECT_TRUE(census.levelsComplete) << c.budget;
    // The extra 1 is the root, which the budget doesn't count.
    EXPECT_LE(census.nodes, 1 + c.budget) << c.budget;
    EXPECT_EQ(census.closed > 0, c.raises) << c.budget;
    if (!c.raises) {
      EXPECT_EQ(census.nodes, 15) << c.budget;
    }
  }
  // The budget is per expansion: expanding the parts one by one, each counts anew.
  delete tree;
  MkNode* root = Root(top);  // its two children built
  // Each child of the root has 2 + 4 = 6 nodes below it, so the budget is just enough for one of
  // them. A count carried over from the first call would make the second raise.
  tree->SetExpansionBudget(6);
  root->ChildAt(1)->ExpandAll();
  root->ChildAt(2)->ExpandAll();
  Census census;
  Walk(root, census);
  EXPECT_EQ(census.nodes, 15);
  EXPECT_EQ(census.closed, 0);
}

TEST(MkTreeIds, ABuildThatFindsNoIdsLeftRaisesAndNeverRepeatsOne) {
  ElementModel model;
  MkElement* top = Doubling(model, 4);  // 30 nodes below the root
  // 11 ids: one for the root and five pairs of children. The sixth node to be opened finds none
  // left.
  MkTree tree(nullptr, nullptr, 100, 110);
  tree.CreateRoot(top, model.Set(), 0);
  // Opened level by level, breadth first, until the ids run out.
  std::deque<MkNode*> open{tree.GetRoot()};
  bool raised = false;
  while (!open.empty() && !raised) {
    MkNode* node = open.front();
    open.pop_front();
    try {
      // The children are built by ChildCount in the loop condition, so the error comes before
      // anything from this node is queued.
      for (std::int32_t p = 1; p <= node->ChildCount(); ++p) open.push_back(node->ChildAt(p));
    } catch (const vargumentError& error) {
      raised = true;
      EXPECT_NE(error.Text().find("has given out all its node ids (100 to 110)"), std::string::npos)
          << error.Text();
      // The node that failed stays closed and holds no partial level, so it doesn't pass for a
      // leaf.
      EXPECT_FALSE(node->IsExpanded());
    }
  }
  EXPECT_TRUE(raised);
  Census census;
  Walk(tree.GetRoot(), census);
  EXPECT_FALSE(census.idsRepeat);
  EXPECT_TRUE(census.levelsComplete);
  EXPECT_EQ(census.nodes, 11);
  // A full expansion in a tree without ids left raises at once and makes nothing.
  EXPECT_THROW(tree.GetRoot()->ExpandAll(), vargumentError);
  // A new census is needed: the ids kept in the first one would make each node look like a repeat,
  // and its counts would go on from 11.
  Census again;
  Walk(tree.GetRoot(), again);
  EXPECT_EQ(again.nodes, 11);
  EXPECT_FALSE(again.idsRepeat);
}

TEST(MkTreeFactory, BuildsAnEmptyTreeForItsClassId) {
  // The factory returns the base type. The cast gives null for an object of another class, so it
  // also checks that the id leads to a tree.
  MkBasicData* object = MkCreateObjectById(MkClassId::kTree);
  auto* tree = vcast<MkTree>(object);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetClassId(), 242);
  EXPECT_EQ(tree->GetRoot(), nullptr);
  delete object;
}

}  // namespace
