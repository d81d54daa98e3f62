// A syntax tree shared by one parse after another: each parse runs out of node ids exactly where
// a tree of its own would, however much of the tree earlier parses unfolded.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/tree/MkNode.h"
#include "kit/core/vexception.h"
#include "syntax/MkSyntaxData.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkSyntaxTree.h"

namespace {

class SharedSyntaxTree : public ::testing::Test {
 protected:
  SharedSyntaxTree() {
    grammar.Init();
    grammar.BuildAll();
  }

  // Down the chain of the recursive productions 127 and 128 (127's third item is 128, 128's
  // second alternative is 127) until `limit` steps or a raise: the steps made.
  static int Descend(MkSyntaxTree& tree, int limit) {
    MkNode* node = tree.GetRoot();
    int steps = 0;
    try {
      while (steps < limit) {
        node = node->ChildAt(3)->ChildAt(2);
        ++steps;
      }
    } catch (const vargumentError&) {
    }
    return steps;
  }

  void Root(MkSyntaxTree& tree) { tree.CreateRoot(grammar.GetElementSet()->GetClause(127), grammar.GetElementSet(), 0); }

  MkSyntaxInfoXML grammar;  // outlives the trees, whose nodes point into it
};

TEST_F(SharedSyntaxTree, EachParseRunsOutOfIdsWhereATreeOfItsOwnWould) {
  constexpr int kFar = 1000000;
  MkSyntaxTree own(nullptr, nullptr);
  Root(own);
  const int reach = Descend(own, kFar);
  ASSERT_GT(reach, 100);
  ASSERT_LT(reach, kFar) << "a tree of its own runs out of ids";

  MkSyntaxTree shared(nullptr, nullptr);
  shared.MakeShared();
  Root(shared);
  ASSERT_TRUE(vcast<MkSyntaxData>(shared.GetRoot()->ChildAt(1)));
  shared.BeginParse();
  EXPECT_EQ(Descend(shared, reach - 50), reach - 50);
  // The nodes the first parse built count for the second as if it built them; those it builds
  // count as well.
  shared.BeginParse();
  EXPECT_EQ(Descend(shared, kFar), reach);
  // All built now: the room runs out in the same place.
  shared.BeginParse();
  EXPECT_EQ(Descend(shared, kFar), reach);
  // And a new parse has all its room again.
  shared.BeginParse();
  EXPECT_EQ(Descend(shared, 10), 10);
  shared.BeginParse();
  EXPECT_EQ(Descend(shared, kFar), reach);
  EXPECT_LT(shared.GetNodesMade(), 2 * (MkSyntaxTree::kLastNodeId - MkSyntaxTree::kFirstNodeId + 1));
}

TEST_F(SharedSyntaxTree, ATreeOfOneParseKeepsPlainNodes) {
  MkSyntaxTree own(nullptr, nullptr);
  Root(own);
  EXPECT_FALSE(own.IsShared());
  EXPECT_EQ(own.GetStamp(), 0u);
  EXPECT_FALSE(vcast<MkSyntaxData>(own.GetRoot()->ChildAt(1)));
}

}  // namespace
