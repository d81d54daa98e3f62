// A full expansion of an element-definition tree answers its nodes' questions about their
// ancestry from its expansion path: the trees it builds, the names, order and ids of the display
// groups it makes, and the set it leaves, are those the walks up the tree give.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkExpansionPath.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vexception.h"
#include "tests/dtd/MkEddDataTestSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using namespace MkOccurrence;
using namespace MkConnector;
using namespace MkContentType;

// A name with its trailing blanks counted, so that a line shows where a group name ends.
std::string Shown(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ') + 1;
  if (end == text.size()) return text;
  return text.substr(0, end) + " +" + std::to_string(text.size() - end);
}

std::string Shown(const MkHandle* name) {
  return Shown(TextOf(name));
}

// The nodes built, depth first: each node, its children, its inclusion group, its exclusion
// group. Nothing is built by looking.
void Dump(MkEddData* node, std::vector<std::string>& out) {
  if (!node) return;
  std::string line(static_cast<std::size_t>(2 * (node->GetLevel() - 1)), ' ');
  line += Shown(node->GetName()) + " #" + std::to_string(node->GetNodeId()) + " e" +
          std::to_string(node->GetElementId()) + " o" + std::to_string(node->GetOccurrence());
  if (!node->IsExpanded()) {
    out.push_back(line + " closed");
    return;
  }
  out.push_back(line + " s" + std::to_string(node->GetExpandState()) +
                (node->IsExceptionGroup() ? " group" : ""));
  for (std::int32_t p = 1; p <= node->ChildCount(); ++p) Dump(vcast<MkEddData>(node->ChildAt(p)), out);
  Dump(node->GetInclusionGroup(), out);
  Dump(node->GetExclusionGroup(), out);
}

std::vector<std::string> Dump(MkNode* root) {
  std::vector<std::string> out;
  Dump(vcast<MkEddData>(root), out);
  return out;
}

// The set's entries in order: id, name, flag, and the element's tokens.
std::vector<std::string> ExpansionPathEntries(MkExceptionSet* set) {
  std::vector<std::string> out;
  MkIList* list = set->GetList();
  for (std::int32_t p = 1; p <= list->Count(); ++p) {
    auto* element = static_cast<MkElement*>(list->ObjectAt(p));
    std::string line = std::to_string(list->NumberAt(p)) + " " +
                       (list->NameAt(p) ? Shown(*list->NameAt(p)) : "<none>") + " f" +
                       std::to_string(list->FlagAt(p)) + " :";
    for (std::int32_t t = 1; element && t <= element->CountContentTokens(); ++t) {
      auto* token = static_cast<MkPairInt*>(element->GetContentTokens()->GetAt(t));
      line += " " + std::to_string(token->GetFirst()) + "/" + std::to_string(token->GetSecond());
    }
    out.push_back(line);
  }
  return out;
}

// c0 (c1 (c2 ...)) of `depth` model groups, c0 including x and the middle one excluding it.
MkElement* Chain(ElementModel& model, int depth) {
  MkElement* x = model.Named("x");
  std::vector<MkElement*> chain;
  for (int i = 0; i < depth; ++i) {
    std::string name = "c" + std::to_string(i);
    chain.push_back(model.Named(name.c_str(), kModelGroup, kSequence));
  }
  for (int i = 0; i + 1 < depth; ++i) chain[i]->AddContentToken(kOnce, chain[i + 1]->GetElementId());
  chain.front()->AddInclusion(x->GetElementId());
  chain[depth / 2]->AddExclusion(x->GetElementId());
  return chain.front();
}

// Seven elements of random content types, tokens, nested groups and exceptions, the same for
// the same seed; the first is the root.
MkElement* Generated(ElementModel& model, std::uint32_t seed) {
  const std::int32_t types[] = {kPCData, kModelGroup, kModelGroup, kMixed,
                                kEmpty,  kUndeclared, kMixedGroup, kRCData};
  std::mt19937 random(seed);
  auto pick = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
  std::vector<MkElement*> elements;
  for (int i = 0; i < 7; ++i) {
    std::string name = "e" + std::to_string(i);
    elements.push_back(model.Named(name.c_str(), types[pick(8)], kSequence));
  }
  for (MkElement* element : elements) {
    for (int t = pick(4); t > 0; --t) element->AddContentToken(kOnce, elements[pick(7)]->GetElementId());
    if (pick(3) == 0) {
      MkElement* group = model.Group(kChoice, {{elements[pick(7)]}, {elements[pick(7)]}}, types[pick(8)]);
      element->AddContentToken(kZeroOrMore, group->GetElementId());
    }
    for (int x = pick(3); x > 0; --x) element->AddInclusion(elements[pick(7)]->GetElementId());
    for (int x = pick(3); x > 0; --x) element->AddExclusion(elements[pick(7)]->GetElementId());
  }
  return elements.front();
}

// The same model twice: once in a definition tree, which keeps an expansion path, once in a
// plain tree, whose nodes walk up for every answer. Trees first, then models.
struct TwoTrees {
  TwoTrees() {
    info.Init();
    walked = new MkTree(nullptr, nullptr, MkEddTree::kFirstNodeId, MkEddTree::kLastNodeId);
    pathed = new MkEddTree(nullptr, nullptr);
  }
  ~TwoTrees() {
    delete pathed;
    delete walked;
  }
  // Both roots, each expanded in full; whether each build ran out of room.
  void ExpandBoth(MkElement* pathedRoot, MkElement* walkedRoot, std::int32_t budget) {
    pathed->SetExpansionBudget(budget);
    walked->SetExpansionBudget(budget);
    try {
      pathed->CreateRoot(pathedRoot, pathedModel.Set(), &info, 1);
    } catch (const vexception&) {
      pathedRaised = true;
    }
    walked->ReserveNodes(1);
    auto owner =
        MkMake<MkEddData>(1, kOnce, walkedRoot->GetElementId(), walkedModel.Set(), nullptr, walked, &info);
    MkEddData* root = owner.get();
    walked->SetRoot(std::move(owner));
    try {
      root->BuildChildren(1);
    } catch (const vexception&) {
      walkedRaised = true;
    }
  }

  ElementModel pathedModel;
  ElementModel walkedModel;
  MkEddInfo info;
  MkTree* walked = nullptr;
  MkEddTree* pathed = nullptr;
  bool pathedRaised = false;
  bool walkedRaised = false;
};

void ExpectTheSame(TwoTrees& trees) {
  EXPECT_EQ(trees.pathedRaised, trees.walkedRaised);
  EXPECT_EQ(Dump(trees.pathed->GetRoot()), Dump(trees.walked->GetRoot()));
  EXPECT_EQ(ExpansionPathEntries(trees.pathedModel.Set()), ExpansionPathEntries(trees.walkedModel.Set()));
  EXPECT_EQ(Hex(Stored(trees.pathedModel.Set())), Hex(Stored(trees.walkedModel.Set())));
  EXPECT_TRUE(trees.pathed->GetExpansionPath()->IsEmpty());
}

// Each node's children, then its groups; a group's member gets groups of its own, and a member
// below it, recursive, none. The group elements take their ids in that order.
TEST(MkExpansionPath, AFullExpansionOfAShortChainGivesTheseNodesAndGroups) {
  ElementModel model;
  MkEddInfo info;
  info.Init();
  MkEddTree tree(nullptr, nullptr);
  tree.CreateRoot(Chain(model, 4), model.Set(), &info, 1);
  EXPECT_EQ(Dump(tree.GetRoot()), (std::vector<std::string>{
                                      "c0 #100 e1001 o1003 s4",
                                      "  c1 #101 e1002 o1003 s4",
                                      "    c2 #102 e1003 o1003 s4",
                                      "      c3 #103 e1004 o1003 s8",
                                      "        1.1.1Excludes +11 #104 e1005 o1001 s4 group",
                                      "          x #105 e1000 o1003 s64",
                                      "            1.1.1.-20000.1Excludes +11 #106 e1006 o1001 s4 group",
                                      "              x #107 e1000 o1003 s32",
                                      "      1.1Excludes +11 #108 e1007 o1001 s4 group",
                                      "        x #109 e1000 o1003 s64",
                                      "          1.1.-20000.1Excludes +11 #110 e1008 o1001 s4 group",
                                      "            x #111 e1000 o1003 s32",
                                      "    1Includes +32 #112 e1009 o1001 s4 group",
                                      "      x #113 e1000 o1003 s64",
                                      "        1.-19000.1Includes +32 #114 e1010 o1001 s4 group",
                                      "          x #115 e1000 o1003 s32",
                                      "  Includes +32 #116 e1011 o1001 s4 group",
                                      "    x #117 e1000 o1003 s64",
                                      "      -19000.1Includes +32 #118 e1012 o1001 s4 group",
                                      "        x #119 e1000 o1003 s32",
                                  }));
  EXPECT_EQ(ExpansionPathEntries(model.Set()), (std::vector<std::string>{
                                                   "1000 x f0 :",
                                                   "1001 c0 f0 : 1003/1002",
                                                   "1002 c1 f0 : 1003/1003",
                                                   "1003 c2 f0 : 1003/1004",
                                                   "1004 c3 f0 :",
                                                   "1005 1.1.1Excludes +11 f0 : 1003/1000",
                                                   "1006 1.1.1.-20000.1Excludes +11 f0 : 1003/1000",
                                                   "1007 1.1Excludes +11 f0 : 1003/1000",
                                                   "1008 1.1.-20000.1Excludes +11 f0 : 1003/1000",
                                                   "1009 1Includes +32 f0 : 1003/1000",
                                                   "1010 1.-19000.1Includes +32 f0 : 1003/1000",
                                                   "1011 Includes +32 f0 : 1003/1000",
                                                   "1012 -19000.1Includes +32 f0 : 1003/1000",
                                               }));
  EXPECT_TRUE(tree.GetExpansionPath()->IsEmpty());
}

TEST(MkExpansionPath, AFullExpansionOfAChainNamesAndOrdersAsTheWalksDo) {
  for (int depth : {1, 2, 3, 40, 300}) {
    SCOPED_TRACE(depth);
    TwoTrees trees;
    MkElement* pathedRoot = Chain(trees.pathedModel, depth);
    MkElement* walkedRoot = Chain(trees.walkedModel, depth);
    trees.ExpandBoth(pathedRoot, walkedRoot, MkTree::kExpansionBudget);
    EXPECT_FALSE(trees.pathedRaised);
    ExpectTheSame(trees);
  }
}

TEST(MkExpansionPath, AFullExpansionOfGeneratedModelsNamesAndOrdersAsTheWalksDo) {
  int raised = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    TwoTrees trees;
    MkElement* pathedRoot = Generated(trees.pathedModel, seed);
    MkElement* walkedRoot = Generated(trees.walkedModel, seed);
    // Small enough that some run out of room, which must happen at the same node.
    trees.ExpandBoth(pathedRoot, walkedRoot, 3000);
    raised += trees.pathedRaised;
    ExpectTheSame(trees);
  }
  EXPECT_GT(raised, 0);
  EXPECT_LT(raised, 60);
}

// Opened by hand down to a chain's middle, then in full from there: the path is set up from the
// root, so the groups below see the inclusions and exclusions above the node.
TEST(MkExpansionPath, AFullExpansionBelowTheRootSetsThePathUpFromTheRoot) {
  TwoTrees trees;
  MkElement* pathedRoot = Chain(trees.pathedModel, 12);
  MkElement* walkedRoot = Chain(trees.walkedModel, 12);
  trees.pathed->CreateRoot(pathedRoot, trees.pathedModel.Set(), &trees.info, 0);
  trees.walked->ReserveNodes(1);
  trees.walked->SetRoot(MkMake<MkEddData>(1, kOnce, walkedRoot->GetElementId(), trees.walkedModel.Set(),
                                          nullptr, trees.walked, &trees.info));
  for (MkTree* tree : {static_cast<MkTree*>(trees.pathed), trees.walked}) {
    MkNode* node = tree->GetRoot();
    for (int level = 1; level < 5; ++level) node = node->FirstChild();
    node->BuildChildren(1);
  }
  ExpectTheSame(trees);
  MkEddData* middle = vcast<MkEddData>(trees.pathed->GetRoot());
  for (int level = 1; level < 6; ++level) middle = vcast<MkEddData>(middle->FirstChild());
  ASSERT_NE(middle->GetInclusionGroup(), nullptr);
  EXPECT_EQ(TextOf(middle->GetInclusionGroup()->GetName()), "1.1.1.1.1Includes" + std::string(32, ' '));
}

// The path answers only while the build runs: afterwards the nodes follow the definitions as
// they are changed.
TEST(MkExpansionPath, AfterTheBuildTheAnswersFollowTheDefinitions) {
  ElementModel model;
  MkEddInfo info;
  info.Init();
  MkEddTree tree(nullptr, nullptr);
  MkElement* root = Chain(model, 6);
  tree.CreateRoot(root, model.Set(), &info, 1);
  ASSERT_TRUE(tree.GetExpansionPath()->IsEmpty());
  auto* node = vcast<MkEddData>(tree.GetRoot()->FirstChild()->FirstChild());  // c2
  MkElement* y = model.Named("y");
  root->AddInclusion(y->GetElementId());
  root->AddExclusion(model.Leaf("x")->GetElementId());
  EXPECT_EQ(TakeNumbers(node->IncludedIds()), (std::vector<std::int32_t>{y->GetElementId()}));
  EXPECT_EQ(TakeNumbers(node->ExcludedIds()), (std::vector<std::int32_t>{model.Leaf("x")->GetElementId()}));
  EXPECT_EQ(TextOf(std::unique_ptr<MkHandle>(node->PathText()).get()), "1.1");
}

}  // namespace
