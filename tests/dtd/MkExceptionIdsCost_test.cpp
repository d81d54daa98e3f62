// The exceptions that apply at an element-definition node: equal to their definition, level by
// level up the tree, over many generated models, and gathered in time linear in the depth. A
// full expansion that runs out of room still gives each expanded node its exception groups.
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vexception.h"
#include "tests/dtd/MkEddDataTestSupport.h"

namespace {

using namespace MkOccurrence;
using namespace MkConnector;
using namespace MkContentType;

bool TakesExceptions(std::int32_t type) {
  return type == kPCData || type == kModelGroup || type == kMixed || type == kUndeclared || type == kMixedGroup;
}

void AddOnce(std::vector<std::int32_t>& ids, MkIList* from) {
  for (std::int32_t p = 1; from && p <= from->Count(); ++p) {
    std::int32_t id = from->NumberAt(p);
    bool present = false;
    for (std::int32_t have : ids) present = present || have == id;
    if (!present) ids.push_back(id);
  }
}

bool Recursive(MkNode* node) {
  for (MkData* above = node->GetParent(); above; above = above->GetParent())
    if (auto* n = vcast<MkNode>(above); n && n->GetElementId() == node->GetElementId()) return true;
  return false;
}

// The definition, read level by level: a node's list is its parent's (when both take exceptions)
// with its own element's added unless it is a group node or recursive; the inclusions then lose
// every exclusion. Empty stands for none.
std::vector<std::int32_t> DefinedExcluded(MkEddData* node) {
  if (!TakesExceptions(node->GetContentType())) return {};
  auto* parent = vcast<MkEddData>(node->GetParent());
  std::vector<std::int32_t> ids = parent ? DefinedExcluded(parent) : std::vector<std::int32_t>();
  if (node->IsNamed() && !node->IsExceptionGroup() && !Recursive(node))
    AddOnce(ids, node->GetDefinition()->GetExclusions());
  return ids;
}

std::vector<std::int32_t> DefinedIncluded(MkEddData* node) {
  if (!TakesExceptions(node->GetContentType())) return {};
  auto* parent = vcast<MkEddData>(node->GetParent());
  std::vector<std::int32_t> ids = parent ? DefinedIncluded(parent) : std::vector<std::int32_t>();
  if (node->IsNamed() && !node->IsExceptionGroup() && !Recursive(node))
    AddOnce(ids, node->GetDefinition()->GetInclusions());
  std::vector<std::int32_t> kept;
  std::vector<std::int32_t> excluded = DefinedExcluded(node);
  for (std::int32_t id : ids) {
    bool out = false;
    for (std::int32_t x : excluded) out = out || x == id;
    if (!out) kept.push_back(id);
  }
  return kept;
}

class ExceptionIds : public EddTest {};

TEST_F(ExceptionIds, EqualTheirDefinitionOverGeneratedModels) {
  const std::int32_t types[] = {kPCData, kModelGroup, kModelGroup, kMixed, kEmpty, kUndeclared, kMixedGroup, kRCData};
  std::mt19937 random(20240610);
  auto pick = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
  int compared = 0;
  for (int round = 0; round < 40; ++round) {
    ElementModel local;
    std::vector<MkElement*> elements;
    for (int i = 0; i < 7; ++i) {
      std::string name = "e" + std::to_string(i);
      elements.push_back(local.Named(name.c_str(), types[pick(8)], kSequence));
    }
    for (MkElement* element : elements) {
      for (int t = pick(4); t > 0; --t) element->AddContentToken(kOnce, elements[pick(7)]->GetElementId());
      if (pick(3) == 0) {  // a nested anonymous group of two members
        MkElement* group = local.Group(kChoice, {{elements[pick(7)]}, {elements[pick(7)]}}, types[pick(8)]);
        element->AddContentToken(kZeroOrMore, group->GetElementId());
      }
      for (int x = pick(3); x > 0; --x) element->AddInclusion(elements[pick(7)]->GetElementId());
      for (int x = pick(3); x > 0; --x) element->AddExclusion(elements[pick(7)]->GetElementId());
    }
    MkEddTree localTree(nullptr, nullptr);
    localTree.CreateRoot(elements[0], local.Set(), &info, 0);
    // Breadth first through children and exception groups, a few hundred nodes deep and wide.
    std::deque<MkEddData*> open{vcast<MkEddData>(localTree.GetRoot())};
    for (int visited = 0; !open.empty() && visited < 300; ++visited) {
      MkEddData* node = open.front();
      open.pop_front();
      EXPECT_EQ(TakeNumbers(node->ExcludedIds()), DefinedExcluded(node)) << "round " << round;
      EXPECT_EQ(TakeNumbers(node->IncludedIds()), DefinedIncluded(node)) << "round " << round;
      ++compared;
      if (node->GetLevel() > 9) continue;
      for (std::int32_t p = 1; p <= node->ChildCount(); ++p) open.push_back(vcast<MkEddData>(node->ChildAt(p)));
      for (MkEddData* group : {node->GetInclusionGroup(), node->GetExclusionGroup()})
        if (group) open.push_back(group);
    }
  }
  EXPECT_GT(compared, 2000);
}

// Counts the steps to a parent that a question takes: the cost of a walk up the tree.
class CountingNode : public MkEddData {
 public:
  using MkEddData::MkEddData;
  MkData* GetParent() override {
    ++steps;
    return MkEddData::GetParent();
  }
  MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                  MkNode* parent, MkTree* tree) override {
    return new CountingNode(level, occurrence, elementId, source, parent, tree, GetModel());
  }
  static inline long steps = 0;
};

TEST_F(ExceptionIds, CostTimeLinearInTheDepth) {
  constexpr int kDepth = 1000;
  // A few steps per level; gathering level by level took about the depth squared times more.
  constexpr int kStepsPerLevel = 4;
  // c0 (c1 (c2 ... (c999))), each a model group, c0 including x and c500 excluding it.
  MkElement* x = model.Named("x");
  std::vector<MkElement*> chain;
  for (int i = 0; i < kDepth; ++i) {
    std::string name = "c" + std::to_string(i);
    chain.push_back(model.Named(name.c_str(), kModelGroup, kSequence));
  }
  for (int i = 0; i + 1 < kDepth; ++i) chain[i]->AddContentToken(kOnce, chain[i + 1]->GetElementId());
  chain[0]->AddInclusion(x->GetElementId());
  chain[kDepth / 2]->AddExclusion(x->GetElementId());

  tree = new MkEddTree(nullptr, nullptr);
  tree->ReserveNodes(1);
  auto owner = MkMake<CountingNode>(1, kOnce, chain[0]->GetElementId(), model.Set(), nullptr, tree, &info);
  CountingNode* root = owner.get();
  tree->SetRoot(std::move(owner));
  MkNode* deepest = root;
  while (deepest->ChildCount() > 0) deepest = deepest->FirstChild();
  auto* node = vcast<MkEddData>(deepest);
  ASSERT_EQ(node->GetLevel(), kDepth);

  CountingNode::steps = 0;
  EXPECT_EQ(TakeNumbers(node->ExcludedIds()), (std::vector<std::int32_t>{x->GetElementId()}));
  EXPECT_LE(CountingNode::steps, kStepsPerLevel * kDepth);
  CountingNode::steps = 0;
  EXPECT_EQ(node->IncludedIds(), nullptr);
  EXPECT_LE(CountingNode::steps, kStepsPerLevel * kDepth);
  auto* above = node;  // c499, just above the exclusion
  while (above->GetLevel() > kDepth / 2) above = vcast<MkEddData>(above->GetParent());
  CountingNode::steps = 0;
  EXPECT_EQ(TakeNumbers(above->IncludedIds()), (std::vector<std::int32_t>{x->GetElementId()}));
  EXPECT_LE(CountingNode::steps, kStepsPerLevel * kDepth);
}

// The members of an exception group are named nodes under the same exceptions, which get
// groups of their own: the recursion guard stops that too, so a full expansion ends.
TEST_F(ExceptionIds, AFullExpansionThroughExceptionGroupsEnds) {
  MkElement* p = model.Named("p");
  MkElement* q = model.Named("q");
  MkElement* body = model.Named("body", kModelGroup, kSequence, {{p, kZeroOrMore}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{body}});
  doc->AddInclusion(p->GetElementId());
  doc->AddInclusion(q->GetElementId());
  body->AddExclusion(q->GetElementId());
  tree = new MkEddTree(nullptr, nullptr);
  tree->SetExpansionBudget(1000);
  ASSERT_NO_THROW(tree->CreateRoot(doc, model.Set(), &info, 1));
  auto* root = vcast<MkEddData>(tree->GetRoot());
  ASSERT_NE(root->GetInclusionGroup(), nullptr);
  EXPECT_EQ(root->GetInclusionGroup()->ChildCount(), 2);
  MkEddData* member = root->InclusionChildAt(1);  // p, under doc's own inclusions
  ASSERT_NE(member, nullptr);
  ASSERT_NE(member->GetInclusionGroup(), nullptr);
  MkEddData* again = member->InclusionChildAt(1);  // p below p: recursive, so no groups
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsExpanded());
  EXPECT_EQ(again->GetInclusionGroup(), nullptr);
  EXPECT_EQ(again->GetExclusionGroup(), nullptr);
  // Opened by hand it gets its groups, as a recursive node gets its children.
  again->BuildChildren(0);
  EXPECT_NE(again->GetInclusionGroup(), nullptr);
}

// doc (a, a), a (b, b), ... : a full expansion past a small budget. Every node it expanded has
// all its children and, where its element has exceptions, both groups; no id repeats.
TEST_F(ExceptionIds, AFullExpansionOutOfRoomLeavesEveryExpandedNodeWhole) {
  MkElement* leaf = model.Named("leaf");
  MkElement* excluded = model.Named("gone");
  MkElement* below = leaf;
  for (int i = 1; i <= 8; ++i) {
    std::string name = "d" + std::to_string(i);
    below = model.Named(name.c_str(), kModelGroup, kSequence, {{below}, {below}});
    below->AddInclusion(leaf->GetElementId());
    below->AddExclusion(excluded->GetElementId());
  }
  for (std::int32_t budget : {40, 41, 42, 43, 200}) {
    delete tree;
    tree = new MkEddTree(nullptr, nullptr);
    tree->SetExpansionBudget(budget);
    EXPECT_THROW(tree->CreateRoot(below, model.Set(), &info, 1), vargumentError) << budget;
    std::set<std::int32_t> ids;
    std::deque<MkEddData*> open{vcast<MkEddData>(tree->GetRoot())};
    int nodes = 0;
    while (!open.empty()) {
      MkEddData* node = open.front();
      open.pop_front();
      ++nodes;
      EXPECT_TRUE(node->GetNodeId() != 0 && ids.insert(node->GetNodeId()).second) << budget;
      if (!node->IsExpanded()) continue;
      std::int32_t tokens = node->GetDefinition()->CountContentTokens();
      EXPECT_TRUE(node->ChildCount() == 0 || node->ChildCount() == tokens) << budget;
      for (std::int32_t p = 1; p <= node->ChildCount(); ++p) open.push_back(vcast<MkEddData>(node->ChildAt(p)));
      if (node->IsExceptionGroup() || node->GetDefinition()->GetInclusions() == nullptr) continue;
      ASSERT_NE(node->GetInclusionGroup(), nullptr) << budget;
      ASSERT_NE(node->GetExclusionGroup(), nullptr) << budget;
      open.push_back(node->GetInclusionGroup());
      open.push_back(node->GetExclusionGroup());
    }
    EXPECT_LE(nodes, 1 + budget) << budget;
  }
}

}  // namespace
