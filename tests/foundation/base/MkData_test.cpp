// The data classes: counts, change reporting up owners and parents, tree
// queries, paths, storage, and how far each deletion reaches.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkStream.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// A node that records the changes reported to it and counts its deletion.
class Node : public MkData {
 public:
  // The base constructor only sets the link to the parent; the node enters the parent's child list
  // through AppendChild, so passing a parent here does both.
  explicit Node(Node* parent = nullptr, int* deaths = nullptr, MkSharedData* owner = nullptr)
      : MkData(parent, owner), m_deaths(deaths) {
    if (parent) parent->AppendChild(this);
  }
  ~Node() override {
    if (m_deaths) ++*m_deaths;
  }
  // Notes the call before the base class counts it and passes it on, so `told` also holds reports
  // that climb no further.
  void MarkChanged(std::int32_t code, MkBasicData* source) override {
    told.push_back({code, source});
    MkData::MarkChanged(code, source);
  }
  void ChildRemoved(MkSharedData* child) override {
    removed.push_back(child);
    MkData::ChildRemoved(child);
  }
  std::vector<std::pair<std::int32_t, MkBasicData*>> told;
  std::vector<MkSharedData*> removed;

 private:
  int* m_deaths;
};

TEST(MkDataClassTest, KindsAndIds) {
  MkData node;
  node.Init();
  for (const vclass* record : {MkData::ClassRecord(), MkSharedData::ClassRecord(),
                               MkBasicData::ClassRecord(), MkObject::ClassRecord(), vinstance::ClassRecord()})
    EXPECT_TRUE(node.IsKindOf(record)) << record->name;
  EXPECT_FALSE(node.IsKindOf(MkStream::ClassRecord()));
  EXPECT_EQ(node.GetClassId(), 140);
  // MkData gives no copy, while the plain MkBasicData below clones into an initialised object.
  EXPECT_EQ(node.Clone(), nullptr);
  MkSharedData shared;
  shared.Init();
  EXPECT_EQ(shared.GetClassId(), 218);
  MkBasicData basic;
  basic.Init();
  // The object reports 9999, although the factory builds this class for id 120.
  EXPECT_EQ(basic.GetClassId(), 9999);
  std::unique_ptr<MkBasicData> copy(basic.Clone());
  EXPECT_TRUE(copy->IsInitialised());
  EXPECT_EQ(basic.GetPrincipal(), &basic);
}

TEST(MkDataCountsTest, UseCountNeverGoesBelowZero) {
  MkData node;
  node.Init();
  // ReleaseUse returns the count left after the release: an unused node stays at 0, and two uses
  // become 1.
  EXPECT_EQ(node.ReleaseUse(), 0);
  EXPECT_EQ(node.GetUseCount(), 0);
  node.AddUse();
  node.AddUse();
  EXPECT_EQ(node.ReleaseUse(), 1);
}

class MkDataTreeTest : public ::testing::Test {
 protected:
  // root - mid - leaf, and mid has a second child leaf2.
  Node root;
  // The members must stay in this order, since each constructor appends to a parent that has to
  // exist already.
  Node mid{&root};
  Node leaf{&mid};
  Node leaf2{&mid};
  ~MkDataTreeTest() override {
    // The nodes live on the stack: empty the lists before they go.
    for (MkData* n : {static_cast<MkData*>(&mid), static_cast<MkData*>(&root)})
      while (n->ChildCount()) n->RemoveChild(n->ChildAt(1));
  }
};

// A node reports only when its count leaves 0. The leaf's first change gives mid 1101 with the
// leaf as source, whatever code was passed in, and mid then does the same to root. The second
// change only raises the leaf to 2.
TEST_F(MkDataTreeTest, FirstChangeClimbsOnceLaterChangesStay) {
  leaf.MarkChanged(0, nullptr);
  leaf.MarkChanged(0, nullptr);
  EXPECT_EQ(leaf.GetChangeCount(), 2);
  EXPECT_EQ(mid.GetChangeCount(), 1);
  EXPECT_EQ(root.GetChangeCount(), 1);
  ASSERT_EQ(mid.told.size(), 1u);
  EXPECT_EQ(mid.told[0], (std::pair<std::int32_t, MkBasicData*>{1101, &leaf}));
  ASSERT_EQ(root.told.size(), 1u);
  EXPECT_EQ(root.told[0], (std::pair<std::int32_t, MkBasicData*>{1101, &mid}));
}

TEST_F(MkDataTreeTest, ChangeStopsAtAnAlreadyChangedNode) {
  mid.MarkChanged(0, nullptr);
  // Drops the report from mid's own first change, so that any entry found later must come from the
  // leaf's.
  root.told.clear();
  leaf.MarkChanged(0, nullptr);
  EXPECT_EQ(mid.GetChangeCount(), 2);  // one more per child that became changed
  EXPECT_EQ(root.GetChangeCount(), 1);
  EXPECT_TRUE(root.told.empty());
}

// Clearing must reach every level: if mid kept its count, the leaf's next change would stop there
// and root would stay unmarked.
TEST_F(MkDataTreeTest, ClearChangedClearsTheSubtreeAndReportingStartsAgain) {
  leaf.MarkChanged(0, nullptr);
  leaf2.MarkChanged(0, nullptr);
  root.ClearChanged();
  for (MkData* n : {static_cast<MkData*>(&root), static_cast<MkData*>(&mid), static_cast<MkData*>(&leaf),
                    static_cast<MkData*>(&leaf2)})
    EXPECT_FALSE(n->IsChanged());
  root.told.clear();
  leaf.MarkChanged(0, nullptr);
  EXPECT_EQ(root.told.size(), 1u);
  EXPECT_TRUE(root.IsChanged());
}

TEST(MkDataChangeTest, ChangeClimbsToTheOwnerToo) {
  Node owner;
  Node owned(nullptr, nullptr, &owner);
  // The code 5 stays with the owned node; the owner hears 1101, just as a parent does.
  owned.MarkChanged(5, nullptr);
  ASSERT_EQ(owner.told.size(), 1u);
  EXPECT_EQ(owner.told[0].first, 1101);
  EXPECT_EQ(owner.told[0].second, &owned);
  MkBasicData plain;
  plain.Init();
  plain.MarkChanged(1, nullptr);
  EXPECT_EQ(plain.GetChangeCount(), 1);
}

TEST_F(MkDataTreeTest, ChildQueries) {
  // Positions run from 1, so with two children 0, 3 and -1 all lie outside and give null.
  for (int p : {0, 3, -1}) EXPECT_EQ(mid.ChildAt(p), nullptr) << p;
  EXPECT_EQ(leaf.ChildAt(1), nullptr);
  EXPECT_EQ(leaf.ChildCount(), 0);
  // A node that never had a child has no list at all, not an empty one.
  EXPECT_EQ(leaf.GetChildren(), nullptr);
  EXPECT_EQ(mid.FirstChild(), &leaf);
  EXPECT_EQ(mid.LastChild(), &leaf2);
  // Index 0 means "not a child", which is also the answer for a node without a list and for a root
  // asked for its own index.
  EXPECT_EQ(mid.IndexOfChild(&root), 0);
  EXPECT_EQ(leaf.IndexOfChild(&mid), 0);
  EXPECT_EQ(leaf2.IndexInParent(), 2);
  EXPECT_EQ(root.IndexInParent(), 0);
  Node other;
  other.InsertChild(&leaf, 5);  // outside 1..count + 1: nothing
  EXPECT_EQ(other.ChildCount(), 0);
}

TEST_F(MkDataTreeTest, PathsAndNodeAtPath) {
  std::unique_ptr<MkIList> rootPath(root.PathFromRoot());
  EXPECT_EQ(rootPath->Count(), 0);
  EXPECT_EQ(root.NodeAtPath(rootPath.get()), &root);
  EXPECT_EQ(root.NodeAtPath(nullptr), &root);

  // A path holds the 1-based child position at each step down: mid is root's child 1 and leaf2 is
  // mid's child 2, so the path is 1, 2.
  MkIList* path = leaf2.PathFromRoot();
  ASSERT_EQ(path->Count(), 2);
  EXPECT_EQ(path->NumberAt(1), 1);
  EXPECT_EQ(path->NumberAt(2), 2);
  EXPECT_EQ(root.NodeAtPath(path), &leaf2);
  EXPECT_EQ(path->Count(), 2);  // the caller's path is as it was
  EXPECT_EQ(path->NumberAt(1), 1);
  path->AppendNumber(1);
  EXPECT_EQ(root.NodeAtPath(path), nullptr);  // leaf2 has no children
  // The path is now 1, 2, 0, and the walk ends at leaf2 instead of failing as it did with 1, 2, 1.
  path->SetNumberAt(3, 0);
  EXPECT_EQ(root.NodeAtPath(path), &leaf2);  // 0 ends the walk
  path->DestroyWithEntries();
}

TEST_F(MkDataTreeTest, CommonAncestor) {
  Node grand(&leaf);
  // When one node lies above the other, the upper one is the answer in either order; only a node
  // compared with itself yields its parent, hence null for root.
  EXPECT_EQ(leaf.CommonAncestor(&leaf), &mid);  // with itself: its parent
  EXPECT_EQ(mid.CommonAncestor(&grand), &mid);
  EXPECT_EQ(grand.CommonAncestor(&mid), &mid);
  EXPECT_EQ(grand.CommonAncestor(&leaf2), &mid);
  EXPECT_EQ(root.CommonAncestor(&root), nullptr);
  // The fixture empties only mid and root, so the leaf's list must lose this local node by hand
  // before it is destroyed.
  leaf.RemoveChild(&grand);
}

TEST(MkDataStorageTest, NodeWithoutChildrenWritesCountZero) {
  MemoryStream out;
  MkData node;
  node.Init();
  out.WriteObject(&node);
  // Tag 33 in four bytes, class id 140 (0x8C) in two with the low byte first, then the child count
  // in four.
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 8C 00 00 00 00 00");
  MemoryStream in(out.Bytes());
  std::unique_ptr<MkBasicData> back(in.ReadObject());
  auto* read = vcast<MkData>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetChildren(), nullptr);
}

TEST(MkDataStorageTest, RoundTripKeepsOrderAndParents) {
  // root - (first, second - (grand))
  auto* root = new MkData;
  root->Init();
  // Unlike Node, a plain MkData does not append itself, so each child needs its own AppendChild
  // call.
  auto* first = new MkData(root, nullptr);
  auto* second = new MkData(root, nullptr);
  root->AppendChild(first);
  root->AppendChild(second);
  second->AppendChild(new MkData(second, nullptr));

  MemoryStream out;
  out.WriteObject(root);
  MemoryStream in(out.Bytes());
  MkBasicData* back = in.ReadObject();
  auto* r = vcast<MkData>(back);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->ChildCount(), 2);
  EXPECT_EQ(r->ChildAt(1)->GetParent(), r);
  EXPECT_EQ(r->ChildAt(2)->GetParent(), r);
  ASSERT_EQ(r->ChildAt(2)->ChildCount(), 1);
  EXPECT_EQ(r->ChildAt(2)->ChildAt(1)->GetParent(), r->ChildAt(2));
  EXPECT_EQ(r->ChildAt(1)->GetChildren(), nullptr);
  // The tree read back shares no nodes with the one written, so each is deleted on its own.
  r->DeleteTree(0);
  root->DeleteTree(0);
}

// Three children are announced and two are kept; the null object takes only its four-byte tag, and
// the stream still ends exactly after the last node.
TEST(MkDataStorageTest, StoredNullChildIsSkipped) {
  // Count 3; children: a node, the null object, a node.
  MemoryStream in(FromHex("21 00 00 00 8C 00  03 00 00 00"
                          "  21 00 00 00 8C 00 00 00 00 00"
                          "  16 00 00 00"
                          "  21 00 00 00 8C 00 00 00 00 00"));
  MkBasicData* back = in.ReadObject();
  auto* node = vcast<MkData>(back);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->ChildCount(), 2);
  EXPECT_EQ(node->ChildAt(1)->GetParent(), node);
  EXPECT_EQ(node->ChildAt(2)->GetParent(), node);
  EXPECT_TRUE(in.AtEnd());
  node->DeleteTree(0);
}

TEST(MkDataStorageTest, NegativeCountLeavesAnEmptyList) {
  // Read starts after the tag and class id, so the bytes begin with the count, here -1. Unlike a
  // count of 0, it leaves a list behind, though an empty one.
  MemoryStream in(FromHex("FF FF FF FF"));
  MkData node;
  node.Init();
  node.Read(in);
  ASSERT_NE(node.GetChildren(), nullptr);
  EXPECT_EQ(node.ChildCount(), 0);
}

TEST(MkDataStorageTest, DamagedChildDropsWhatWasRead) {
  // Count 2, one good child, then the data ends.
  MemoryStream in(FromHex("02 00 00 00  21 00 00 00 8C 00 00 00 00 00"));
  MkData node;
  node.Init();
  EXPECT_ANY_THROW(node.Read(in));
  EXPECT_EQ(node.ChildCount(), 0);
}

// Deletions: each reaches what it says and no further.
class MkDataDeletionTest : public ::testing::Test {
 protected:
  // root - a - (a1, a2), root - b - (b1)
  void Build() {
    // Six nodes share one death counter; the three without a variable are reachable only through
    // their parent's list.
    root = new Node(nullptr, &deaths);
    a = new Node(root, &deaths);
    new Node(a, &deaths);
    new Node(a, &deaths);
    b = new Node(root, &deaths);
    new Node(b, &deaths);
  }
  int deaths = 0;
  Node* root = nullptr;
  Node* a = nullptr;
  Node* b = nullptr;
};

TEST_F(MkDataDeletionTest, DeleteTreeDeletesTheWholeSubtree) {
  Build();
  root->DeleteTree(0);
  EXPECT_EQ(deaths, 6);
}

TEST_F(MkDataDeletionTest, DeleteCountingCountsEveryNode) {
  Build();
  // RemoveChild only unlinks. That leaves a with its two children for the first count of 3, and
  // root, b and b1 for the second.
  root->RemoveChild(a);
  EXPECT_EQ(a->DeleteCounting(0), 3);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(root->DeleteCounting(0), 3);
  EXPECT_EQ(deaths, 6);
}

TEST_F(MkDataDeletionTest, DeleteSelfDetachesAndLeavesTheChildrenOrphaned) {
  Build();
  // Fetched beforehand because the list that leads to them goes with a; afterwards no tree holds
  // them, and the test must delete each itself.
  MkData* a1 = a->ChildAt(1);
  MkData* a2 = a->ChildAt(2);
  a->DeleteSelf();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(root->FirstChild(), b);
  // The children outlive it and no longer point at it.
  EXPECT_EQ(a1->GetParent(), nullptr);
  a1->MarkChanged(0, nullptr);  // must not climb into the deleted node
  a1->DeleteTree(0);
  a2->DeleteTree(0);
  root->DeleteTree(0);
  EXPECT_EQ(deaths, 6);
}

TEST_F(MkDataDeletionTest, DeleteTellsTheOwner) {
  Node owner;
  auto* owned = new Node(nullptr, &deaths, &owner);
  owned->Delete(0);
  EXPECT_EQ(deaths, 1);
  ASSERT_EQ(owner.removed.size(), 1u);
  // Only the pointer value is compared, as the object is already gone.
  EXPECT_EQ(owner.removed[0], owned);
}

TEST_F(MkDataDeletionTest, DeleteChildrenBeforeAndAfter) {
  root = new Node(nullptr, &deaths);
  std::vector<Node*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(new Node(root, &deaths));
  Node stranger;
  // A node that is no child, or null, marks no position, so nothing is deleted.
  root->DeleteChildrenAfter(&stranger, 0);
  root->DeleteChildrenBefore(&stranger, 0);
  root->DeleteChildrenAfter(nullptr, 0);
  EXPECT_EQ(deaths, 0);
  // The given child itself stays. Of kids 0 to 4 this deletes 3 and 4, the next call deletes 0,
  // and 1 and 2 remain.
  root->DeleteChildrenAfter(kids[2], 0);
  EXPECT_EQ(deaths, 2);
  root->DeleteChildrenBefore(kids[1], 0);
  EXPECT_EQ(deaths, 3);
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->ChildAt(1), kids[1]);
  EXPECT_EQ(root->ChildAt(2), kids[2]);
  root->DeleteChildren(0);
  EXPECT_EQ(deaths, 5);
  EXPECT_EQ(root->ChildCount(), 0);
  root->DeleteSelf();
}

// More than 32767 children: removing one takes the right one.
TEST(MkDataWideTest, RemovesTheRightChildAmongFortyThousand) {
  constexpr int kCount = 40000;
  auto* parent = new MkData;
  parent->Init();
  std::vector<MkData*> kids;
  for (int i = 0; i < kCount; ++i) {
    kids.push_back(new MkData(parent, nullptr));
    parent->AppendChild(kids.back());
  }
  // Goes from high to low so that no removal shifts a child still to be tested. Index 32767 is
  // position 32768, the first that doesn't fit in a signed 16-bit number.
  for (int index : {39999, 35000, 32767}) {
    SCOPED_TRACE(index);
    MkData* child = kids[index];
    EXPECT_EQ(child->IndexInParent(), index + 1);
    child->DetachFromParent();
    EXPECT_EQ(parent->IndexOfChild(child), 0);
    // Position `index` now belongs to the left neighbour, unmoved, which shows that the list
    // closed up only behind the gap.
    EXPECT_EQ(parent->ChildAt(index), kids[index - 1]);
    child->DeleteTree(0);
  }
  EXPECT_EQ(parent->ChildCount(), kCount - 3);
  kids[36000]->Delete(0);
  EXPECT_EQ(parent->ChildCount(), kCount - 4);
  // The count includes the parent: 39996 children left and the parent itself make 39997.
  EXPECT_EQ(parent->DeleteCounting(0), kCount - 4 + 1);
}

TEST(MkDataFactoryTest, BuiltByClassId) {
  for (std::int16_t id : {140, 218, 120}) {
    std::unique_ptr<MkBasicData> made(MkCreateObjectById(id));
    ASSERT_NE(made, nullptr) << id;
    EXPECT_TRUE(made->IsInitialised());
  }
}

}  // namespace
