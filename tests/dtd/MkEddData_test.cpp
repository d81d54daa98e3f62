// Element-definition nodes: exception groups, paths with their group steps, lookups of
// stale or crafted paths, name lists, display codes, model updates and deletion.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkVControl.h"
#include "tests/dtd/MkEddDataTestSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using namespace MkOccurrence;
using namespace MkConnector;
using namespace MkContentType;

// Checks definition nodes in trees built from small content models: a test declares elements in
// the fixture's model, builds the tree with Root and reaches nodes with At. Inclusions and
// exclusions form groups beside the ordinary children, and the tests follow them through paths,
// membership lookups and name lists. Others cover display codes, tokens added after the tree was
// built, controllers that go with their node, and a stored node altered before it is read. Root
// deletes the earlier tree, so node pointers taken before a rebuild are dead. Lists returned by
// the nodes belong to the caller.
std::vector<std::string> EddDataNames(MkIList* items) {
  std::vector<std::string> out;
  for (std::int32_t p = 1; items && p <= items->Count(); ++p) {
    out.push_back(items->NameAt(p) ? *items->NameAt(p) : "");
    EXPECT_EQ(items->NumberAt(p), 777);
  }
  MkIList::DeleteList(items);
  return out;
}

// doc (a, b (c)) where doc includes p and q.
class ExceptionGroupTest : public EddTest {
 protected:
  // Elements are declared from the leaves up because a token list needs its members to exist. The
  // inclusions go in before Root, so the tree is built with them.
  ExceptionGroupTest() {
    p = model.Named("p");
    q = model.Named("q");
    c = model.Named("c");
    b = model.Named("b", kModelGroup, kSequence, {{c}});
    doc = model.Named("doc", kModelGroup, kSequence, {{model.Named("a")}, {b}});
    doc->AddInclusion(p->GetElementId());
    doc->AddInclusion(q->GetElementId());
    root = Root(doc);
  }
  MkElement *p, *q, *c, *b, *doc;
  // Points into the fixture's tree, so a test that calls Root again must assign it anew.
  MkEddData* root;
};

TEST_F(ExceptionGroupTest, AnInclusionGroupHangsBesideTheChildren) {
  MkEddData* group = root->GetInclusionGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(root->ChildCount(), 2);
  // Index 0 means that the group is not among the children, although its parent is root. Code that
  // climbs by GetParent and then asks for an index has to allow for this.
  EXPECT_EQ(root->IndexOfChild(group), 0);
  EXPECT_EQ(group->GetOccurrence(), kOptional);
  EXPECT_EQ(group->IsExceptionGroup(), 1);
  EXPECT_EQ(group->GetParent(), root);
  ASSERT_EQ(group->ChildCount(), 2);
  EXPECT_EQ(group->ChildAt(1)->GetElementId(), p->GetElementId());
  EXPECT_EQ(group->ChildAt(2)->GetOccurrence(), kOnce);
  EXPECT_EQ(root->InclusionChildAt(2), group->ChildAt(2));
  EXPECT_EQ(root->InclusionChildByElementId(q->GetElementId()), group->ChildAt(2));
  EXPECT_EQ(root->AdmitsIdByInclusion(p->GetElementId()), 1);
  EXPECT_EQ(root->AdmitsByInclusion(group->ChildAt(1)), 1);
  EXPECT_EQ(root->AdmitsByInclusion(root->ChildAt(1)), 0);
  EXPECT_EQ(vcast<MkEddData>(group->ChildAt(1))->IsInExceptionGroup(), 1);
  EXPECT_EQ(root->GetExclusionGroup(), nullptr);
  EXPECT_EQ(root->ExclusionChildAt(1), nullptr);
}

TEST_F(ExceptionGroupTest, GroupStepsInPathsLeadBackToTheNode) {
  MkEddData* group = root->GetInclusionGroup();
  auto* qNode = vcast<MkEddData>(group->ChildAt(2));
  // IndexOfChild gives 0 for a group, so paths use a negative step code in its place. The path
  // -19000, 2 goes into root's inclusion group and then to its second member, q.
  EXPECT_EQ(root->IndexOfChildOrGroup(group), MkEddData::kInclusionStep);
  EXPECT_EQ(TakeNumbers(qNode->PathFromRoot()), (std::vector<std::int32_t>{-19000, 2}));
  EXPECT_EQ(TextOf(std::unique_ptr<MkHandle>(qNode->PathText()).get()), "-19000.2");

  MkIList* path = Numbers({-19000, 2});
  EXPECT_EQ(root->NodeAtPath(path), qNode);
  // The lookup must leave the caller's list as it was: the same numbers are still there, and the
  // caller still deletes it.
  EXPECT_EQ(TakeNumbers(path), (std::vector<std::int32_t>{-19000, 2}));
  MkIList* toGroup = group->PathFromRoot();
  EXPECT_EQ(root->NodeAtPath(toGroup), group);
  MkIList::DeleteList(toGroup);
}

TEST_F(ExceptionGroupTest, ExclusionGroupsTakeTheOtherStep) {
  b->AddExclusion(q->GetElementId());
  // The fixture built its tree before b had an exclusion, so the tree is built again to get the
  // exclusion group.
  root = Root(doc);
  MkEddData* bNode = At({2});
  MkEddData* excluded = bNode->GetExclusionGroup();
  ASSERT_NE(excluded, nullptr);
  EXPECT_EQ(bNode->IndexOfChildOrGroup(excluded), MkEddData::kExclusionStep);
  auto* qNode = vcast<MkEddData>(excluded->ChildAt(1));
  EXPECT_EQ(bNode->IsExcludedChild(qNode), 1);
  // Read from the root: child 2 is b, -20000 enters its exclusion group, and 1 is the first
  // member, q.
  EXPECT_EQ(TakeNumbers(qNode->PathFromRoot()), (std::vector<std::int32_t>{2, -20000, 1}));
  MkIList* path = Numbers({2, -20000, 1});
  EXPECT_EQ(root->NodeAtPath(path), qNode);
  MkIList::DeleteList(path);
  // b's own inclusions lose what b excludes.
  ASSERT_NE(bNode->GetInclusionGroup(), nullptr);
  // The inclusions p and q reach b from doc; taking away the excluded q leaves one member, p.
  EXPECT_EQ(bNode->GetInclusionGroup()->ChildCount(), 1);
}

TEST_F(ExceptionGroupTest, PathTextsJoinTheChildIndexes) {
  EXPECT_EQ(TextOf(std::unique_ptr<MkHandle>(At({2, 1})->PathText()).get()), "2.1");
  EXPECT_EQ(TextOf(std::unique_ptr<MkHandle>(root->PathText()).get()), "");
  EXPECT_EQ(TakeNumbers(At({2, 1})->PathFromRoot()), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(ExceptionGroupTest, StaleOrCraftedPathsFindNoNode) {
  // The paths fail at different points. Root has two children, so 3 is too high; b has one child
  // and c has none, which stops 2, 2 and 2, 1, 1. Neither root nor a has an exclusion group, a
  // group has no inclusion group of its own, and -1 and -19001 are not step codes.
  const std::vector<std::vector<std::int32_t>> paths = {
      {3},          {2, 2},        {2, 1, 1},    {-1},          {-20000, 1},
      {-19000, 3},  {-19000, -19000}, {1, -20000, 1}, {2, -19000, 5}, {-19001},
  };
  for (const auto& steps : paths) {
    auto* path = new MkIList;
    path->Init();
    for (std::int32_t s : steps) path->AppendNumber(s);
    EXPECT_EQ(root->NodeAtPath(path), nullptr) << "path starting " << steps[0] << ", " << steps.size() << " steps";
    // A failed lookup must not use up steps of the list either.
    EXPECT_EQ(path->Count(), static_cast<std::int32_t>(steps.size()));
    MkIList::DeleteList(path);
  }
  MkIList* zero = Numbers({2, 0, 7});
  // A zero step ends the walk at the node reached so far, so the 7 after it is never looked up and
  // the result is the node at 2.
  EXPECT_EQ(root->NodeAtPath(zero), At({2}));
  MkIList::DeleteList(zero);
}

TEST_F(ExceptionGroupTest, IncludedItemsOfAGroupNodeAreTheEnclosingElements) {
  MkElement* g = model.Group(kChoice, {{c}});
  // Define adds g behind the tokens doc already has, a and b, which makes the group node root's
  // third child.
  ElementModel::Define(doc, kSequence, kModelGroup, {{g}});
  root = Root(doc);
  auto* groupNode = vcast<MkEddData>(root->ChildAt(3));
  EXPECT_EQ(groupNode->IsNamed(), 0);
  EXPECT_EQ(groupNode->EnclosingNamedNode(), root);
  // The group has no name and so no inclusions of its own; the list comes from its nearest named
  // ancestor, root.
  EXPECT_EQ(EddDataNames(groupNode->IncludedItems()), (std::vector<std::string>{"p", "q"}));
  // A named element below has a group of its own: the inclusions apply there too.
  EXPECT_EQ(EddDataNames(At({2, 1})->IncludedItems()), (std::vector<std::string>{"p", "q"}));
  EXPECT_NE(At({2, 1})->GetInclusionGroup(), root->GetInclusionGroup());
}

TEST_F(EddTest, ChildItemsLookThroughGroupsSortedByName) {
  MkElement* r = model.Named("r");
  MkElement* q = model.Named("q");
  MkElement* p = model.Named("p");
  MkElement* g = model.Group(kChoice, {{q}, {r}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{r}, {p}, {g}});
  MkEddData* root = Root(doc);
  // The list keeps duplicates: r is a direct child and also a member of g, so r, p and the group
  // of q and r give p, q, r, r.
  EXPECT_EQ(EddDataNames(root->ChildItems()), (std::vector<std::string>{"p", "q", "r", "r"}));
  // A node without children gives null, not an empty list, so callers must test the pointer.
  EXPECT_EQ(At({1})->ChildItems(), nullptr);
}

// One row of the display code table. The flag named chooses between a named element and an unnamed
// group, and withGroup adds an inclusion. Both can matter: kPCData goes from 32 to 64 with an
// inclusion, and kModelGroup gives 4 when named but 0 when not, while kMixed gives 16 either way.
struct DisplayCase {
  std::int32_t type;
  bool named;
  bool withGroup;
  std::int32_t expected;
};

class DisplayCodeTest : public EddTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayCodeTest, FollowsTheContentType) {
  const DisplayCase& c = GetParam();
  MkElement* x = model.Named("x");
  MkElement* element = c.named ? model.Named("e", c.type, kSequence, {{x}}) : model.Group(kSequence, {{x}}, c.type);
  if (c.withGroup) element->AddInclusion(x->GetElementId());
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{element}});
  Root(doc);
  EXPECT_EQ(At({1})->GetExpandState(), c.expected) << "type " << c.type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayCodeTest,
    ::testing::Values(DisplayCase{kPCData, true, false, 32}, DisplayCase{kPCData, true, true, 64},
                      DisplayCase{MkContentType::kCData, true, false, 32},
                      DisplayCase{kMixed, true, false, 16}, DisplayCase{kMixedGroup, true, false, 16},
                      DisplayCase{kEmpty, true, false, 256}, DisplayCase{kUndeclared, true, false, 512},
                      DisplayCase{kModelGroup, true, false, 4}, DisplayCase{kModelGroup, false, false, 0},
                      DisplayCase{kMixed, false, false, 16}));

TEST_F(EddTest, ATextElementWithoutTokensShowsItsTextCode) {
  MkEddData* root = Root(model.Named("p"));
  EXPECT_EQ(root->GetExpandState(), 32);
  EXPECT_EQ(root->AllowsText(), 1);
  // The key is the address of the MkEddInfo as a number, so it means something only while that
  // object lives.
  EXPECT_EQ(root->GetKey(), reinterpret_cast<std::intptr_t>(&info));
  EXPECT_EQ(root->GetModel(), &info);
}

TEST_F(EddTest, ModelTokenAddedAppendsTheMissingLastMember) {
  MkElement* x = model.Named("x");
  MkElement* y = model.Named("y");
  MkElement* z = model.Named("z");
  MkElement* g = model.Group(kSequence, {{x}, {y}});
  MkElement* e = model.Named("e", kModelGroup, kSequence, {{g}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{e}, {model.Named("other")}});
  MkEddData* root = Root(doc);
  MkEddData* eNode = At({1});
  MkNode* group = eNode->ChildAt(1);
  // The group's two children must exist before the token is added; otherwise the checks below
  // could not tell an extended node from one built afresh.
  ASSERT_EQ(group->ChildCount(), 2);
  MkNode* second = group->ChildAt(2);

  g->AddContentToken(kZeroOrMore, z->GetElementId());
  // The token went into the unnamed g, but the call names e, the element whose content holds g;
  // the update has to go down through the group.
  root->ModelTokenAdded(e);
  ASSERT_EQ(group->ChildCount(), 3);
  // The same pointer shows that existing children are kept, so node pointers held elsewhere stay
  // good.
  EXPECT_EQ(group->ChildAt(2), second);
  EXPECT_EQ(group->ChildAt(3)->GetElementId(), z->GetElementId());
  EXPECT_EQ(group->ChildAt(3)->GetOccurrence(), kZeroOrMore);
  EXPECT_EQ(group->ChildAt(3)->GetLevel(), group->GetLevel() + 1);
  EXPECT_EQ(second->GetNextSibling(), group->ChildAt(3));
  EXPECT_EQ(root->ChildCount(), 2);
}

TEST_F(EddTest, ModelTokenAddedLeavesUnbuiltNamedNodesAlone) {
  MkElement* x = model.Named("x");
  MkElement* e = model.Named("e", kModelGroup, kSequence, {{x}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{e}});
  Root(doc);
  MkEddData* eNode = At({1});
  // Checked before any child is asked for, because asking for the count builds the children and
  // would spoil the test.
  ASSERT_FALSE(eNode->IsExpanded());
  e->AddContentToken(kOnce, x->GetElementId());
  vcast<MkEddData>(tree->GetRoot())->ModelTokenAdded(e);
  EXPECT_FALSE(eNode->IsExpanded());
  EXPECT_EQ(eNode->ChildCount(), 2);  // built from the new model when asked
}

// A diagram controller that counts its deletion.
class Clump : public MkVControl {
 public:
  // The kind passed to the base class marks this as a diagram controller, which is what has it
  // deleted with its node. The counter behind deaths must outlive the object.
  Clump(MkSharedData* node, int* deaths) : MkVControl(node, MkEddData::kClumpKind), m_deaths(deaths) {}
  ~Clump() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST_F(EddTest, DeletingANodeDeletesItsDiagramControllers) {
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{model.Named("x")}});
  MkEddData* root = Root(doc);
  int deaths = 0;
  // The pointer is not kept: the constructor ties the controller to the node, and the node's
  // deletion frees it.
  new Clump(root->ChildAt(1), &deaths);
  new Clump(root, &deaths);
  auto* other = new MkVControl(root, 3);
  delete tree;
  // The fixture's destructor deletes tree again, so it must be null by then.
  tree = nullptr;
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(other->GetModel(), nullptr);  // not a diagram controller: left alive, let go
  delete other;
}

TEST(MkEddDataFactory, BuildsAnEmptyNodeForItsClassId) {
  MkBasicData* object = MkCreateObjectById(MkClassId::kEddData);
  auto* node = vcast<MkEddData>(object);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetClassId(), 160);
  EXPECT_EQ(node->GetModel(), nullptr);
  EXPECT_EQ(node->GetElementId(), 777);
  delete object;
}

}  // namespace

// A definition node read from a damaged stream keeps only nodes as children: its walks take
// every child for a node, and a plain tree node among them would be used as one.
TEST(MkEddDataStored, ATreeNodeThatIsNotANodeIsDroppedFromTheChildren) {
  MkEddData written;
  if (!written.IsInitialised()) written.Init();
  auto* first = new MkEddData;
  if (!first->IsInitialised()) first->Init();
  auto* second = new MkEddData;
  if (!second->IsInitialised()) second->Init();
  written.AppendChild(first);
  written.AppendChild(second);
  MemoryStream out;
  out.WriteObject(&written);
  MemoryStream child;
  child.WriteObject(second);
  // This comes after second has been written on its own, since the children are deleted here and
  // second must not be used again.
  written.DeleteChildren(0);
  std::string bytes = out.Bytes();
  // The second child's stored form becomes a plain tree node (140) with no children.
  std::size_t at = bytes.rfind(child.Bytes());
  // Both children are stored alike, so searching from the end is what finds the second one and
  // leaves the first intact.
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, child.Bytes().size(), FromHex("21 00 00 00 8C 00 00 00 00 00"));

  MemoryStream in(bytes);
  MkBasicData* object = in.ReadObject();
  auto* read = vcast<MkEddData>(object);
  ASSERT_NE(read, nullptr);
  MkListExt* children = read->GetChildren();
  ASSERT_NE(children, nullptr);
  // The dropped child leaves no empty slot: two were stored and the count is now 1.
  ASSERT_EQ(children->Count(), 1);
  EXPECT_NE(vcast<MkEddData>(children->At(1)), nullptr);
  read->DeleteTree(0);
}
