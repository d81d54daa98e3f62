// The tree walkers: the ten step commands on a small tree, the parse walker's reports to its
// coordinator, the preorder count of a subtree, and descents over recursive content models.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkData.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkRodent.h"
#include "foundation/base/MkVControl.h"
#include "foundation/tree/MkColobus.h"
#include "foundation/tree/MkGibbon.h"
#include "foundation/tree/MkNode.h"
#include "foundation/tree/MkTree.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkWeasel.h"
#include "tests/foundation/base/MkCommandTestSupport.h"
#include "tests/foundation/tree/MkDefinitionTreeSupport.h"

namespace {

// R (A (A1, A2), B) as plain data nodes, members of the fixture.
struct Tree5 {
  // Link order sets sibling order, so the calls must stay in this sequence: A1 before A2 under A,
  // and A before B under R.
  Tree5() {
    Link(&R, &A);
    Link(&A, &A1);
    Link(&A, &A2);
    Link(&R, &B);
  }
  // A is emptied before R, so the inner list is gone before A itself is taken off R's list. Each
  // loop takes the last child until the count reaches zero.
  ~Tree5() {
    // The nodes are members: take them off their lists before they go.
    while (A.ChildCount()) A.RemoveChild(A.LastChild());
    while (R.ChildCount()) R.RemoveChild(R.LastChild());
  }
  // Records the relation on both ends: the parent's child list serves steps down and sideways, and
  // the child's parent pointer serves steps up. With one half missing, some walker steps would
  // find nothing.
  static void Link(MkData* parent, MkData* child) {
    parent->AppendChild(child);
    child->SetParent(parent);
  }
  // Turns a position into text so that a failed expectation prints a readable name. Nodes are
  // compared by address; a null position gives "none" and a node outside the five gives "?".
  std::string Name(vinstance* node) const {
    const std::pair<const MkData*, const char*> names[] = {{&R, "R"}, {&A, "A"}, {&A1, "A1"}, {&A2, "A2"}, {&B, "B"}};
    for (auto [n, name] : names)
      if (n == node) return name;
    return node ? "?" : "none";
  }
  MkData R{nullptr, nullptr}, A{nullptr, nullptr}, A1{nullptr, nullptr}, A2{nullptr, nullptr}, B{nullptr, nullptr};
};

}  // namespace

// One walker runs through the whole table without being reset, so a row's result depends on all
// rows before it. Inserting or moving a row changes what the later ones must expect.
TEST(MkGibbonSteps, TheTenCommandsOnASmallTree) {
  Tree5 t;
  MkGibbon walker(nullptr, static_cast<vinstance*>(&t.A1));
  struct Step {
    std::int32_t command;
    const char* expected;
  };
  // A step that has nowhere to go leaves the walker in place: the second next-sibling stays on A2,
  // a parent step at R stays on R, and a first-child step at B stays on B. The last-leaf step is
  // issued from A1 and still gives B, so it looks for the last leaf of the whole tree and not of
  // the current node.
  const Step steps[] = {
      {MkRodent::kCmdNextSibling, "A2"},     {MkRodent::kCmdNextSibling, "A2"},
      {MkRodent::kCmdParent, "A"},           {MkRodent::kCmdNextSibling, "B"},
      {MkRodent::kCmdRoot, "R"},             {MkRodent::kCmdFirstLeaf, "A1"},
      {MkRodent::kCmdLastLeaf, "B"},         {MkRodent::kCmdPreviousSibling, "A"},
      {MkRodent::kCmdFirstChild, "A1"},      {MkRodent::kCmdLastSibling, "A2"},
      {MkRodent::kCmdFirstSibling, "A1"},    {MkRodent::kCmdPreviousSibling, "A1"},
      {MkRodent::kCmdParent, "A"},           {MkRodent::kCmdLastChild, "A2"},
      {MkRodent::kCmdRoot, "R"},             {MkRodent::kCmdParent, "R"},
      {MkRodent::kCmdLastChild, "B"},        {MkRodent::kCmdFirstChild, "B"},
  };
  for (const Step& s : steps) {
    walker.Machine(s.command);
    EXPECT_EQ(t.Name(walker.GetCurrent()), s.expected) << "after command " << s.command;
  }
}

// The plain steps answer 0 when no move was possible, while Root answers 1 even when the walker
// already stands on the root. The Get forms answer with a node instead, or null where there is
// none.
TEST(MkGibbonSteps, AnswersTellWhetherTheWalkerMoved) {
  Tree5 t;
  MkGibbon walker(nullptr, static_cast<vinstance*>(&t.A1));
  EXPECT_EQ(walker.PreviousSibling(), 0);
  walker.SetCurrent(&t.A2);
  EXPECT_EQ(walker.NextSibling(), 0);
  walker.SetCurrent(&t.R);
  EXPECT_EQ(walker.Parent(), 0);
  EXPECT_EQ(walker.Root(), 1);
  EXPECT_EQ(walker.FirstSiblingGet(), &t.R);
  EXPECT_EQ(walker.ParentGet(), nullptr);
  // The failed ParentGet left the walker on R, so this descent starts there and ends on B.
  // Descents move the walker, which is why it is put back on R before the next one.
  EXPECT_EQ(walker.DescendLastGet(), &t.B);
  walker.SetCurrent(&t.R);
  EXPECT_EQ(walker.DescendFirstGet(), &t.A1);
  // The walker now stands on leaf A1, yet the answer is B: unlike the descents, this step does not
  // start from the current node.
  EXPECT_EQ(t.Name(walker.LastLeafGet()), "B");
}

// With no current node, the step commands must pass without touching a node and leave the position
// null. The loop counts from the parent command to the last-leaf command, so it relies on their
// numbers being consecutive.
TEST(MkGibbonSteps, AWalkerStandingNowhereStaysNowhere) {
  MkGibbon walker(nullptr, static_cast<vinstance*>(nullptr));
  for (std::int32_t command = MkRodent::kCmdParent; command <= MkRodent::kCmdLastLeaf; ++command) {
    walker.Machine(command);
    EXPECT_EQ(walker.GetCurrent(), nullptr) << command;
  }
  EXPECT_EQ(walker.FirstChild(), 0);
  Tree5 t;
  walker.Start(&t.A);
  // A null start is ignored and does not clear the position: the walker stays on A.
  walker.Start(nullptr);
  EXPECT_EQ(walker.GetCurrent(), &t.A);
}

// The base class answers as if its node stood alone: child and parent steps give 0 or null, and
// the root is the current node itself. Real steps over this same tree come from the derived
// walker, so A is left in place although it has a parent and children.
TEST(MkRodentSteps, TheBaseKnowsNoTree) {
  Tree5 t;
  MkRodent walker(nullptr, static_cast<vinstance*>(&t.A), MkGibbon::kKind);
  EXPECT_EQ(walker.FirstChild(), 0);
  EXPECT_EQ(walker.Parent(), 0);
  EXPECT_EQ(walker.Root(), 1);
  EXPECT_EQ(walker.FirstChildGet(), nullptr);
  EXPECT_EQ(walker.RootGet(), &t.A);
  walker.Machine(MkRodent::kCmdParent);
  EXPECT_EQ(walker.GetCurrent(), &t.A);
}

// A walker built with a model enters itself in that model's clients under its kind, and its
// destructor takes it out again. It is made on the heap so that the lookup can be repeated after
// the delete.
TEST(MkGibbonSteps, RegistersWithItsModelUnderKind25) {
  Tree5 t;
  auto* walker = new MkGibbon(&t.R, static_cast<vinstance*>(&t.A));
  EXPECT_EQ(t.R.ClientForKind(MkGibbon::kKind), walker);
  delete walker;
  EXPECT_EQ(t.R.ClientForKind(MkGibbon::kKind), nullptr);
}

// Without a range the count is 0. The start node counts as a step, so A with A1 and A2 gives 3 and
// the leaf B gives 1. A null second argument still confines the walk to the subtree of the first.
TEST(MkColobusWalk, CountsASubtreeAndEndsOnItsRoot) {
  Tree5 t;
  MkColobus walker(nullptr);
  EXPECT_EQ(walker.CountSteps(), 0);
  walker.SetRange(&t.A, &t.A);
  EXPECT_EQ(walker.CountSteps(), 3);
  EXPECT_EQ(walker.GetCurrent(), &t.A);
  walker.SetRange(&t.B, nullptr);
  EXPECT_EQ(walker.CountSteps(), 1);
  EXPECT_EQ(walker.GetCurrent(), &t.B);
  walker.SetRange(&t.R, nullptr);
  // SetRange already puts the walker on the start node, so R is taken from the current position
  // and Next supplies the nodes after it. Next answers null at the end, by which time the walker
  // is back on R.
  std::vector<std::string> order{t.Name(walker.GetCurrent())};
  while (MkData* node = walker.Next()) order.push_back(t.Name(node));
  EXPECT_EQ(order, (std::vector<std::string>{"R", "A", "A1", "A2", "B"}));
  EXPECT_EQ(walker.GetCurrent(), &t.R);
}

namespace {

// A clause that records the replies it is handed.
class RecordingClause : public MkVControl {
 public:
  RecordingClause() { Init(); }
  using MkVControl::Machine;
  // Stores the command number and does nothing else. The using declaration above keeps the other
  // Machine overloads visible, which this override would otherwise hide.
  void Machine(std::int32_t command) override { replies.push_back(command); }
  std::vector<std::int32_t> replies;
};

// A definition tree doc (a, b, c) with a nested under doc; the walker reports to a coordinator.
class WeaselTest : public ::testing::Test {
 protected:
  // Element a is defined before doc because doc's content refers to it. ChildAt counts from 1, so
  // in the tests root's children 1, 2 and 3 are a, b and c, and x is child 1 of a. The clause is
  // set here, before a test makes its walker, so that replies have somewhere to go.
  WeaselTest() {
    a = model.Named("a", MkContentType::kModelGroup, MkConnector::kSequence, {{model.Named("x")}});
    MkElement* doc = model.Named("doc", MkContentType::kModelGroup, MkConnector::kSequence,
                                 {{a}, {model.Named("b")}, {model.Named("c")}});
    tree = new MkTree(nullptr, nullptr, 1000, 50000);
    tree->CreateRoot(doc, model.Set(), 0);
    root = tree->GetRoot();
    coordinator.SetCurrentClause(&clause);
  }
  // The destructor body runs before the members are destroyed, so the tree goes while the model
  // whose elements it was built from still exists.
  ~WeaselTest() override { delete tree; }

  // Checks both sides of a report: the coordinator's status and node, the walker's own position,
  // and the latest reply. The emptiness check must come first, since back() on an empty vector is
  // undefined.
  void Expect(MkWeasel& walker, std::int16_t status, MkNode* node, std::int32_t reply) {
    EXPECT_EQ(coordinator.GetWalkerStatus(), status);
    EXPECT_EQ(coordinator.GetWalkerNode(), node);
    EXPECT_EQ(walker.GetCurrent(), node);
    ASSERT_FALSE(clause.replies.empty());
    EXPECT_EQ(clause.replies.back(), reply);
  }

  ElementModel model;
  MkElement* a = nullptr;
  MkTree* tree = nullptr;
  MkNode* root = nullptr;
  MkParseCoordinator coordinator{nullptr};
  RecordingClause clause;
};

}  // namespace

// Constructing the walker already reports its node and sets status 1. Status 2 is planted first so
// that a constructor that left it alone would be noticed. No step was made, so the clause gets no
// reply.
TEST_F(WeaselTest, TellsTheCoordinatorWhereItStarts) {
  coordinator.SetWalkerStatus(2);
  MkWeasel walker(&coordinator, root->ChildAt(2));
  EXPECT_EQ(coordinator.GetWalkerStatus(), 1);
  EXPECT_EQ(coordinator.GetWalkerNode(), root->ChildAt(2));
  EXPECT_TRUE(clause.replies.empty());
}

// Reply and status are separate answers. A next-sibling step at the last child is done with status
// 2 although the walker stays, while a previous-sibling step at the first child fails with status
// 1. A step to the parent also gives status 2, and a next step that does reach a sibling gives 1.
TEST_F(WeaselTest, ReportsEachStep) {
  MkNode* first = root->ChildAt(1);
  MkNode* last = root->ChildAt(3);
  MkWeasel walker(&coordinator, first);
  walker.Machine(MkRodent::kCmdPreviousSibling);  // at a first child
  Expect(walker, 1, first, MkWeasel::kReplyFailed);
  walker.Machine(MkRodent::kCmdLastSibling);
  Expect(walker, 1, last, MkWeasel::kReplyDone);
  walker.Machine(MkRodent::kCmdNextSibling);  // at a last sibling
  Expect(walker, 2, last, MkWeasel::kReplyDone);
  walker.Machine(MkWeasel::kCmdFail);
  Expect(walker, 1, last, MkWeasel::kReplyFailed);
  walker.Machine(MkRodent::kCmdFirstSibling);
  Expect(walker, 1, first, MkWeasel::kReplyDone);
  walker.Machine(MkRodent::kCmdFirstChild);
  Expect(walker, 1, first->ChildAt(1), MkWeasel::kReplyDone);
  walker.Machine(MkRodent::kCmdParent);
  Expect(walker, 2, first, MkWeasel::kReplyDone);
  walker.Machine(MkRodent::kCmdNextSibling);
  Expect(walker, 1, root->ChildAt(2), MkWeasel::kReplyDone);
  // From b the walker goes up to the root, which has no next sibling, so it stays there with
  // status 2.
  walker.Step(MkWeasel::kCmdParentThenNext, nullptr);
  Expect(walker, 2, root, MkWeasel::kReplyDone);
}

// Starting at x, the three commands lead to the root, to the last leaf c, and then nowhere, since
// c has no child. The walker moves without a reply, so the clause's list is still empty.
TEST_F(WeaselTest, TheUnreportedStepsGoUnreported) {
  MkWeasel walker(&coordinator, root->ChildAt(1)->ChildAt(1));
  for (std::int32_t command : {MkRodent::kCmdRoot, MkRodent::kCmdLastLeaf, MkRodent::kCmdLastChild})
    walker.Machine(command);
  EXPECT_EQ(walker.GetCurrent(), root->ChildAt(3));
  EXPECT_TRUE(clause.replies.empty());
}

// The target travels as the object of the data, and ownership passes with the move, so Machine
// must delete the data whether or not it uses it. The counter rises to 1 here and to 2 after the
// ignored command. Going to the node the walker already stands on answers 0.
TEST_F(WeaselTest, GoToMovesToTheDataObjectAndDeletesTheData) {
  MkWeasel walker(&coordinator, root);
  int deletions = 0;
  auto data = MkMake<CountedData>(&deletions);
  data->SetObject(root->ChildAt(3));
  walker.Machine(MkWeasel::kCmdGoTo, std::move(data));
  EXPECT_EQ(deletions, 1);
  Expect(walker, 1, root->ChildAt(3), MkWeasel::kReplyDone);
  EXPECT_EQ(walker.GoTo(root->ChildAt(3)), 0);

  walker.Machine(MkRodent::kCmdParent, MkMake<CountedData>(&deletions));  // ignored, but deleted
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(walker.GetCurrent(), root->ChildAt(3));
}

// The answer is 0 on b and 1 on c. The position is compared after each call because the question
// must not shift the walker.
TEST_F(WeaselTest, IsLastSiblingProbesWithoutMoving) {
  MkWeasel walker(&coordinator, root->ChildAt(2));
  EXPECT_EQ(walker.IsLastSibling(), 0);
  EXPECT_EQ(walker.GetCurrent(), root->ChildAt(2));
  walker.SetCurrent(root->ChildAt(3));
  EXPECT_EQ(walker.IsLastSibling(), 1);
  EXPECT_EQ(walker.GetCurrent(), root->ChildAt(3));
}

// The element list contains an item and an optional list, so its tree could be opened without end.
// A descent therefore has to stop at a nested list that is not yet expanded instead of opening it.
TEST(MkGibbonDefinitionTrees, DescentsStopAtARecursiveModel) {
  ElementModel model;
  MkElement* item = model.Named("item");
  MkElement* list = model.Named("list", MkContentType::kModelGroup, MkConnector::kSequence);
  // The content is given in a second step because it refers to list itself, which has to exist
  // first.
  ElementModel::Define(list, MkConnector::kSequence, MkContentType::kModelGroup,
                       {{item}, {list, MkOccurrence::kOptional}});
  auto* tree = new MkTree(nullptr, nullptr, 1, 1000);
  tree->CreateRoot(list, model.Set(), 0);
  MkNode* root = tree->GetRoot();

  MkGibbon walker(nullptr, static_cast<vinstance*>(root));
  EXPECT_EQ(walker.LastLeafGet(), root->ChildAt(2));
  EXPECT_FALSE(root->ChildAt(2)->IsExpanded());
  walker.Machine(MkRodent::kCmdLastChild);  // a single step still opens it
  EXPECT_EQ(walker.GetCurrent(), root->ChildAt(2)->ChildAt(2));

  MkColobus counter(nullptr);
  counter.SetRange(root, nullptr);
  // The count depends on the last-child step above, which opened the nested list and so added two
  // nodes. The innermost list is counted but not opened, or the walk would not end.
  EXPECT_EQ(counter.CountSteps(), 5);  // list, item, list (opened), item, list
  delete tree;
}
