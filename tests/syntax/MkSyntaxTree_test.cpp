// A parse's syntax tree over the XML grammar: rooted at production 1, one level built, the rest
// unfolded as it is asked for, which keeps the recursive productions finite.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/tree/MkNode.h"
#include "syntax/MkSyntaxData.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkSyntaxTree.h"

namespace {

// Creates a tree from a production of the XML grammar and checks how far it is built before and
// after children are asked for. The fixture fills the grammar first; its tests then root the tree
// at a clause, step down with ChildAt and compare the clause numbers that ClauseOf reads from a
// node's definition. The last test makes its own grammar and tree and constructs nodes directly.
class SyntaxTree : public ::testing::Test {
 protected:
  SyntaxTree() : tree(nullptr, nullptr) {
    grammar.Init();
    grammar.BuildAll();
  }

  MkSyntaxElementSet& Set() { return *grammar.GetElementSet(); }
  // A definition that is not a grammar element gives -1, so a wrong path shows up as a failed
  // comparison.
  std::int32_t ClauseOf(MkNode* node) {
    auto* element = vcast<MkSyntaxElement>(node ? node->GetDefinition() : nullptr);
    return element ? element->GetClauseId() : -1;
  }

  MkSyntaxInfoXML grammar;  // outlives the tree, whose nodes point into it
  MkSyntaxTree tree;
};

TEST_F(SyntaxTree, RootsAtTheStartProductionWithOneLevelBuilt) {
  tree.CreateRoot(Set().GetClause(1), &Set(), 0);
  auto* root = vcast<MkSyntaxData>(tree.GetRoot());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetClauseId(), 1);
  EXPECT_EQ(root->GetElementId(), 1000);
  EXPECT_EQ(root->GetNodeId(), 1000);
  EXPECT_EQ(root->GetLevel(), 1);
  EXPECT_EQ(root->GetOccurrence(), 1003);
  EXPECT_EQ(root->GetSource(), &Set());
  EXPECT_TRUE(root->IsExpanded());

  ASSERT_EQ(root->ChildCount(), 3);
  const std::int32_t clauses[] = {7, 10, 341};
  // By position: optional, required once, repeatable.
  const std::int32_t occurrences[] = {1001, 1003, 1002};
  for (std::int32_t i = 0; i < 3; ++i) {
    MkNode* child = root->ChildAt(i + 1);
    EXPECT_EQ(ClauseOf(child), clauses[i]) << i;
    EXPECT_EQ(child->GetOccurrence(), occurrences[i]) << i;
    EXPECT_EQ(child->GetLevel(), 2);
    // Node ids follow creation order: the root took 1000, so the children get 1001 to 1003 from
    // left to right.
    EXPECT_EQ(child->GetNodeId(), 1001 + i);
    // Plain definition nodes below the root, not yet unfolded.
    EXPECT_FALSE(vcast<MkSyntaxData>(child)) << i;
    EXPECT_FALSE(child->IsExpanded()) << i;
  }
}

TEST_F(SyntaxTree, UnfoldsRecursiveProductionsOnlyAsFarAsTheyAreOpened) {
  // 127 names 128 and 128 names 127.
  tree.CreateRoot(Set().GetClause(127), &Set(), 0);
  MkNode* node = tree.GetRoot();
  for (int depth = 0; depth < 20; ++depth) {
    // 127's third item is 128; 128's second alternative is 127.
    MkNode* item128 = node->ChildAt(3);
    ASSERT_EQ(ClauseOf(item128), 128) << depth;
    node = item128->ChildAt(2);
    ASSERT_EQ(ClauseOf(node), 127) << depth;
    // The node is still closed here, so the ChildAt(3) of the next turn has to open it; 20 turns
    // go 40 levels down.
    EXPECT_FALSE(node->IsExpanded());
  }
}

TEST_F(SyntaxTree, ANewRootReplacesTheOldOne) {
  tree.CreateRoot(Set().GetClause(1), &Set(), 0);
  tree.CreateRoot(Set().GetClause(14), &Set(), 0);
  auto* root = vcast<MkSyntaxData>(tree.GetRoot());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetClauseId(), 14);
  ASSERT_EQ(root->ChildCount(), 2);
  MkNode* group = root->ChildAt(2);
  // The nested group answers 1001, and the clause it holds sits one level further down.
  EXPECT_EQ(ClauseOf(group), 1001);
  EXPECT_EQ(ClauseOf(group->ChildAt(1)), 219);
}

TEST(SyntaxData, NamesTheClauseOfItsGrammarElementAndMakesNodesOfItsKind) {
  MkSyntaxInfoXML grammar;
  grammar.Init();
  grammar.BuildAll();
  MkSyntaxElementSet* set = grammar.GetElementSet();
  MkSyntaxTree tree(nullptr, nullptr);
  // The third argument is an element id, not a clause number; the node finds clause 55 by looking
  // that id up in the set.
  MkSyntaxData node(3, 1002, set->GetClause(55)->GetElementId(), set, nullptr, &tree);
  EXPECT_EQ(node.GetClauseId(), 55);
  EXPECT_EQ(node.GetNodeId(), 1000);
  // Element 1000 belongs to clause 1, the same pair the root test reads.
  MkSyntaxData* made = node.NewSyntaxNode(4, 1001, 1000, set, &node, &tree);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetClauseId(), 1);
  EXPECT_EQ(made->GetLevel(), 4);
  EXPECT_EQ(made->GetOccurrence(), 1001);
  delete made;
  // Id 4000 matches no element here, which gives clause 777.
  MkSyntaxData unknown(1, 1003, 4000, set, nullptr, nullptr);
  EXPECT_EQ(unknown.GetClauseId(), 777);
}

}  // namespace
