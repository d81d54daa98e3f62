// The trimmer over the syntax tree an SGML parse expanded: the productions it finds near the
// root, and the nodes it deletes and counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/tree/MkNode.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkTreeTrimmer.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "syntax/MkSyntaxTree.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// Parses a one-element SGML document and runs the tree trimmer over the syntax tree the parse
// manager still holds. The fixture builds that tree anew for each test, so deletions in one don't
// reach another. Nodes are told apart by the clause id of the syntax element that defines them,
// with 0 for a node that has none.
std::int32_t TrimTestClauseId(MkData* node) {
  auto* tree = vcast<MkNode>(node);
  auto* element = tree ? vcast<MkSyntaxElement>(tree->GetDefinition()) : nullptr;
  return element ? element->GetClauseId() : 0;
}

class Trimmer : public EngineTest {
 protected:
  Trimmer() {
    cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
    parse = MkMake<MkParseMgrSGML>();
    parse->SetUpFromText("<!DOCTYPE a [<!ELEMENT a - - ANY>]><a>t</a>", MkParseMgr::kSGML);
    script.ExpectMessage(MkParseMgrML::kNoContentText);
    // An exception from the parse doesn't fail the fixture by itself; each test asserts Root()
    // before it uses the tree.
    try {
      parse->Start();
    } catch (const vargumentError&) {
    }
  }
  ~Trimmer() override {
    // The parse manager goes while the cache is still installed. Left to member destruction, it
    // would go only after the instance had been cleared.
    parse.reset();
    MkSyntaxInfoMgr::SetInstance(nullptr);
  }
  MkData* Root() { return parse->GetSyntaxTree() ? parse->GetSyntaxTree()->GetRoot() : nullptr; }

  MkOwner<MkSyntaxInfoMgr> cache;
  MkOwner<MkParseMgrSGML> parse;
};

TEST_F(Trimmer, FindsTheProductionsNearTheRootAndNoOthers) {
  ASSERT_TRUE(Root());
  // Made from a child of the root, so the next check shows that the trimmer climbs to the root
  // itself.
  auto trimmer = MkMake<MkTreeTrimmer>(Root()->FirstChild());
  EXPECT_EQ(trimmer->GetRoot(), Root()) << "the root of the tree of the node given";
  EXPECT_EQ(trimmer->FindProduction(2), Root()->FirstChild());
  for (std::int32_t production : {171, 7, 10}) {
    MkData* node = trimmer->FindProduction(production);
    ASSERT_TRUE(node) << production;
    EXPECT_EQ(TrimTestClauseId(node), production);
    EXPECT_EQ(node->GetParent(), Root()->FirstChild()) << "among the siblings of its first child";
  }
  for (std::int32_t production : {1, 3, 11, 0})
    EXPECT_EQ(trimmer->FindProduction(production), nullptr) << production;
}

TEST_F(Trimmer, DeletesAndCountsTheNodesOfAProduction) {
  ASSERT_TRUE(Root());
  auto trimmer = MkMake<MkTreeTrimmer>(Root());
  // The prolog's children went when the instance began.
  MkData* instance = trimmer->FindProduction(10);
  ASSERT_TRUE(instance);
  // With no children at the start, the child count of 0 checked after the deletion would prove
  // nothing.
  ASSERT_GT(instance->ChildCount(), 0);
  EXPECT_GT(trimmer->DeleteProductionChildrenCounting(10), 0);
  EXPECT_EQ(trimmer->FindProduction(10), instance) << "the node itself stays";
  EXPECT_EQ(instance->ChildCount(), 0);
  // The node is still found but is now empty, so a second pass counts 0. Deleting the node itself
  // comes last, since the checks before it need it in place, and counts 1.
  EXPECT_EQ(trimmer->DeleteProductionChildrenCounting(10), 0);
  EXPECT_EQ(trimmer->DeleteProductionCounting(10), 1);
  EXPECT_EQ(trimmer->FindProduction(10), nullptr) << "gone from its parent's children";
  EXPECT_EQ(trimmer->DeleteProductionCounting(3), 0);
  EXPECT_TRUE(trimmer->FindProduction(7));
}

}  // namespace
