// Controls: their model, the owned controls and sub-controls, kit items,
// layout, tree walks and the ways a control is deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/base/MkData.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vcontainer.h"

namespace {

using Log = std::vector<std::string>;

// A control that writes its name to a log when it is deleted, and records
// commands, layout tops and tree hooks.
class Tracked : public MkVControl {
 public:
  // Passing a parent or an owner sets only the control's own pointers. The tests must still call
  // AppendSubControl or AddOwned to put it in the other side's lists. A null log makes the control
  // silent, for tests that read only the counters.
  Tracked(Log* log, std::string name, MkSharedData* model = nullptr, MkVControl* parent = nullptr,
          MkVControl* owner = nullptr)
      : MkVControl(nullptr, 0, model, nullptr, parent, owner, 7), m_log(log), m_name(std::move(name)) {}
  // The line is written before the base destructor runs. A child logged ahead of its parent was
  // therefore deleted before the parent's own destruction began.
  ~Tracked() override {
    if (m_log) m_log->push_back("deleted " + m_name);
  }
  using MkVControl::Machine;
  // The using declaration above keeps the base's other Machine overloads visible, which this
  // override would otherwise hide.
  void Machine(std::int32_t command) override {
    if (m_log) m_log->push_back(m_name + " " + std::to_string(command));
  }
  void ApplyHook(std::int32_t argument) override {
    if (m_log) m_log->push_back(m_name + " apply " + std::to_string(argument));
  }
  // Only counts and adds no item, so the control still has none after Build.
  void CreateItems() override { ++itemBuilds; }
  // The base call is what passes the request up; without it a parent's counter would not move when
  // a child asks.
  void RequestLayout() override {
    ++layoutRequests;
    MkVControl::RequestLayout();
  }

  int itemBuilds = 0;
  int layoutRequests = 0;

 private:
  Log* m_log;
  std::string m_name;
};

// A leaf of the layout tree with a size of its own; remembers where it went.
class Sized : public MkVControl {
 public:
  Sized(std::int32_t width, std::int32_t height) : MkVControl(nullptr, 1), m_size{width, height} {}
  // The returned size is what the parent stacks by, so a test can predict where the next sibling
  // goes.
  vsize LayoutHeader(std::int32_t x, std::int32_t y) override {
    placedAt = {x, y};
    return m_size;
  }
  vsize GetSize() override { return m_size; }
  // Stays at -1, -1 until a layout reaches the control.
  std::pair<std::int32_t, std::int32_t> placedAt{-1, -1};

 private:
  vsize m_size;
};

class CountingItem : public vdialogItem {
 public:
  // The counter may be null, for tests that do not follow deletions.
  CountingItem(vrect bounds, int* deletions = nullptr) : m_deletions(deletions) {
    Init();
    // Calls the base version directly so that the first placement is not counted and moves starts
    // at 0.
    vdialogItem::SetBounds(bounds);
  }
  ~CountingItem() override {
    if (m_deletions) ++*m_deletions;
  }
  void SetBounds(const vrect& bounds) override {
    ++moves;
    vdialogItem::SetBounds(bounds);
  }
  int moves = 0;

 private:
  int* m_deletions;
};

// The caller owns the model and deletes it at the end of the test.
MkSharedData* NewModel() { return new MkSharedData(nullptr); }

bool Has(const Log& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace

TEST(MkVControlModel, AttachRegistersWithTheModelAndDeletionLeavesIt) {
  MkSharedData* model = NewModel();
  auto* control = new MkVControl(model, 12);
  EXPECT_EQ(model->ClientForKind(12), control);
  EXPECT_EQ(control->GetModel(), model);
  EXPECT_EQ(control->GetStatus(), 5003);
  EXPECT_EQ(control->GetState(), 4);
  delete control;
  // The model outlives the control here, so a client left registered would be a dangling pointer.
  EXPECT_EQ(model->ClientForKind(12), nullptr);
  delete model;

  MkVControl bare(nullptr, 12);
  EXPECT_EQ(bare.GetModel(), nullptr);
  // Without a model there are no data children to view, so the call must leave the control empty.
  bare.BuildChildViews(0);
  EXPECT_EQ(bare.SubControlCount(), 0);
  EXPECT_EQ(bare.DefaultLimits(), (std::pair<std::int16_t, std::int16_t>{1, 777}));
  EXPECT_EQ(bare.DefaultLimits2(0), (std::pair<std::int16_t, std::int16_t>{1, 777}));
}

TEST(MkVControlModel, AModelThatDeletesItsClientsTakesThemOffTheirParent) {
  Log log;
  MkSharedData* model = NewModel();
  MkVControl parent(nullptr, 1);
  auto* deleted = new Tracked(&log, "view", model, &parent);
  parent.AppendSubControl(deleted);
  auto* released = new Tracked(&log, "other", model, &parent);
  parent.AppendSubControl(released);

  model->ReleaseClients();  // each client's ModelDeleted
  EXPECT_TRUE(Has(log, "deleted view"));
  EXPECT_TRUE(Has(log, "deleted other"));
  EXPECT_EQ(parent.SubControlCount(), 0);
  // The client list may be null, which counts as no clients.
  EXPECT_EQ(model->GetClients() ? model->GetClients()->Count() : 0, 0);

  auto* again = new Tracked(&log, "third", model, &parent);
  parent.AppendSubControl(again);
  model->DeleteAllClients();  // each client's DeleteSelf
  EXPECT_TRUE(Has(log, "deleted third"));
  EXPECT_EQ(parent.SubControlCount(), 0);
  delete model;
}

TEST(MkVControlLifecycle, DeleteSelfDeletesOwnedControlsFirstAndLeavesEveryList) {
  Log log;
  MkVControl parent(nullptr, 1);
  MkVControl owner(nullptr, 1);
  // x is listed by both parent and owner. Both live on the stack and outlive it, so DeleteSelf has
  // to take it off each list or their destructors would meet a freed control.
  auto* x = new Tracked(&log, "x", nullptr, &parent, &owner);
  parent.AppendSubControl(x);
  owner.AddOwned(5, x);
  // x owns a (also its sub-control) and b; a owns a1.
  auto* a = new Tracked(&log, "a", nullptr, x, x);
  // a is in two of x's lists, as a sub-control and as an owned control, and must still be deleted
  // only once.
  x->AppendSubControl(a);
  x->AddOwned(1, a);
  auto* b = new Tracked(&log, "b", nullptr, nullptr, x);
  x->AddOwned(2, b);
  auto* a1 = new Tracked(&log, "a1", nullptr, nullptr, a);
  a->AddOwned(1, a1);
  EXPECT_EQ(x->OwnedCount(), 2);

  x->DeleteSelf();
  // The deletion goes down through the owned controls first: x starts with a, which deletes a1
  // before itself, then comes b, and x goes last.
  EXPECT_EQ(log, (Log{"deleted a1", "deleted a", "deleted b", "deleted x"}));
  EXPECT_EQ(parent.SubControlCount(), 0);
  EXPECT_EQ(owner.OwnedCount(), 0);
}

TEST(MkVControlLifecycle, APlainDeleteTakesTheSubControlsAndReleasesTheOwnedOnes) {
  Log log;
  auto* top = new MkVControl(nullptr, 1);
  // sub is both a sub-control and owned, while kept below is only owned. That difference decides
  // which of them goes with top.
  auto* sub = new Tracked(&log, "sub", nullptr, top, top);
  top->AppendSubControl(sub);
  top->AddOwned(1, sub);
  auto* kept = new Tracked(&log, "kept", nullptr, nullptr, top);
  top->AddOwned(2, kept);

  delete top;
  EXPECT_EQ(log, (Log{"deleted sub"}));
  EXPECT_EQ(kept->GetOwner(), nullptr) << "an owned control outliving its owner forgets it";
  kept->DeleteSelf();  // must not reach the deleted owner
  EXPECT_EQ(log, (Log{"deleted sub", "deleted kept"}));
}

TEST(MkVControlLifecycle, ASubControlDeletedOnItsOwnLeavesItsParent) {
  Log log;
  MkVControl parent(nullptr, 1);
  auto* first = new Tracked(&log, "first", nullptr, &parent);
  auto* second = new Tracked(&log, "second", nullptr, &parent);
  parent.AppendSubControl(first);
  parent.AppendSubControl(second);
  delete first;
  EXPECT_EQ(parent.SubControlCount(), 1);
  // Positions start at 1, so second has moved up into the place first had.
  EXPECT_EQ(parent.SubControlAt(1), second);
}

TEST(MkVControlLifecycle, DeleteTreeTakesTheWholeTreeAndTheItemsWhenAsked) {
  Log log;
  int itemDeletions = 0;
  vcontainer container;
  container.Init();
  auto* top = new Tracked(&log, "top");
  auto* mid = new Tracked(&log, "mid", nullptr, top);
  top->AppendSubControl(mid);
  auto* leaf = new Tracked(&log, "leaf", nullptr, mid);
  mid->AppendSubControl(leaf);
  // The control adopts the item, while the container is given a plain pointer to it. Deleting the
  // item must also take it off the container's list.
  auto* item = new CountingItem({0, 0, 5, 5}, &itemDeletions);
  top->AddItem(1, MkAdopt(item));
  container.AppendItem(item);

  top->DeleteTree(true);
  // Children go before their parents, so the log runs from the bottom of the tree upwards.
  EXPECT_EQ(log, (Log{"deleted leaf", "deleted mid", "deleted top"}));
  EXPECT_EQ(itemDeletions, 1);
  EXPECT_TRUE(container.Items().empty());
}

TEST(MkVControlItems, ItemsByNumberAndPositionAndTheirRemoval) {
  int deletions = 0;
  vcontainer container;
  container.Init();
  auto* control = new MkVControl(nullptr, 0, nullptr, &container, nullptr, nullptr, 1);
  auto* a = new CountingItem({0, 0, 1, 1}, &deletions);
  auto* b = new CountingItem({0, 0, 1, 1}, &deletions);
  auto* c = new CountingItem({0, 0, 1, 1}, &deletions);
  for (vdialogItem* item : {static_cast<vdialogItem*>(a), static_cast<vdialogItem*>(b),
                            static_cast<vdialogItem*>(c)})
    container.AppendItem(item);
  control->AddItem(104, MkAdopt(a));
  control->AddItem(105, MkAdopt(b));
  // Prepending puts c at position 1 and moves the first two along, so number 104 is found at
  // position 2 below. An item's number is independent of its position.
  control->PrependItem(120, MkAdopt(c));

  EXPECT_EQ(control->GetContainer(), &container);
  EXPECT_EQ(control->ItemCount(), 3);
  EXPECT_EQ(control->ItemAt(1), c);
  EXPECT_EQ(control->ItemForNumber(105), b);
  EXPECT_EQ(control->ItemForNumber(999), nullptr);
  EXPECT_EQ(control->PositionOfItemNumber(104), 2);
  EXPECT_EQ(control->ItemAt(4), nullptr);

  // Removal also takes the item off its container. The second call finds nothing to remove and
  // says so.
  EXPECT_TRUE(control->RemoveItem(a));
  EXPECT_FALSE(control->RemoveItem(a));
  EXPECT_EQ(a->GetContainer(), nullptr);
  EXPECT_EQ(deletions, 0) << "a removed item is not deleted";

  delete control;
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(container.Items().size(), 0u);
  // The removed item belongs to the test now; only b and c went with the control.
  delete a;
}

TEST(MkVControlItems, BuildMakesTheItemsOnceAndBuildsTheSubControls) {
  Tracked top(nullptr, "top");
  auto* sub = new Tracked(nullptr, "sub", nullptr, &top);
  top.AppendSubControl(sub);
  top.Build();
  EXPECT_EQ(top.itemBuilds, 1);
  EXPECT_EQ(sub->itemBuilds, 1);
  // A control that made items is not asked again.
  top.AddItem(1, MkAdopt(new CountingItem({0, 0, 1, 1})));
  top.Build();
  EXPECT_EQ(top.itemBuilds, 1);
}

TEST(MkVControlLayout, PlaceItemsMovesItemsToTheOriginAndKeepsTheirSize) {
  MkVControl control(nullptr, 1);
  auto* moved = new CountingItem({5, 7, 40, 12});
  auto* there = new CountingItem({20, 30, 9, 9});
  control.AddItem(1, MkAdopt(moved));
  control.AddItem(2, MkAdopt(there));

  // The result is the room the header takes in the stack, which is none however large the items
  // are. Only the origin of an item changes: the 40 by 12 of the first one is kept.
  EXPECT_EQ(control.PlaceItems(20, 30), (vsize{0, 0}));
  EXPECT_EQ(moved->GetBounds(), (vrect{20, 30, 40, 12}));
  EXPECT_EQ(moved->moves, 1);
  EXPECT_EQ(there->GetBounds(), (vrect{20, 30, 9, 9}));
  EXPECT_EQ(there->moves, 0) << "an item already at the origin is left alone";
}

TEST(MkVControlLayout, SubControlsStackDownwardsBelowTheHeader) {
  MkVControl control(nullptr, 1);
  auto* first = new Sized(100, 30);
  auto* second = new Sized(80, 20);
  control.AppendSubControl(first);
  control.AppendSubControl(second);

  // The first control starts at y 10 and is 30 high, so the second starts at 40. The total takes
  // the widest, 100, and the sum of the heights, 30 + 20 = 50.
  EXPECT_EQ(control.Layout(10, 10), (vsize{100, 50}));
  EXPECT_EQ(first->placedAt, (std::pair<std::int32_t, std::int32_t>{10, 10}));
  EXPECT_EQ(second->placedAt, (std::pair<std::int32_t, std::int32_t>{10, 40}));
  EXPECT_EQ(control.SubControlsSize(), (vsize{100, 50}));

  // Header items go to the origin and take no room in the stack.
  auto* item = new CountingItem({0, 0, 200, 15});
  control.AddItem(1, MkAdopt(item));
  EXPECT_EQ(control.Layout(0, 5), (vsize{100, 50}));
  EXPECT_EQ(item->GetBounds(), (vrect{0, 5, 200, 15}));
  EXPECT_EQ(first->placedAt, (std::pair<std::int32_t, std::int32_t>{0, 5}));
  // The size counts the items and the stack.
  control.AddItem(2, MkAdopt(new CountingItem({0, 0, 60, 8})));
  // The width is the largest of 200, 60 and the stack's 100. The height adds both items and the
  // stack: 15 + 8 + 50 = 73.
  EXPECT_EQ(control.GetSize(), (vsize{200, 73}));
}

TEST(MkVControlLayout, RelayoutGrowsTheContainerFromTheTopControl) {
  Log log;
  vcontainer container;
  container.Init();
  container.SetBounds({3, 4, 50, 500});
  Tracked top(&log, "top");
  // Attaches again to give the control its container, which the Tracked constructor leaves null.
  top.Attach(nullptr, 0, nullptr, &container, nullptr, nullptr, 1);
  auto* leaf = new Sized(100, 30);
  top.AppendSubControl(leaf);
  auto* child = new Tracked(&log, "child", nullptr, &top);
  top.AppendSubControl(child);

  child->Relayout();  // passed up to the top
  EXPECT_EQ(leaf->placedAt, (std::pair<std::int32_t, std::int32_t>{20, 20}));
  // The stack starts at 20, 20, so it needs 20 + 100 = 120 across and 20 + 30 = 50 down. The width
  // grows from 50 to 120, while the height of 500 is already enough and stays. The container's own
  // origin is not touched.
  EXPECT_EQ(container.GetBounds(), (vrect{3, 4, 120, 500}));
  EXPECT_EQ(container.Invalidations(), 1);
  // The hook gets the container's final height and goes down from the top. The leaf is not a
  // Tracked and writes nothing.
  EXPECT_EQ(log, (Log{"top apply 500", "child apply 500"}));

  container.SetBounds({0, 0, 10, 10});
  log.clear();
  top.Relayout();
  // Both sides are too small this time, so both grow to what the stack needs, and the hook gets
  // 50.
  EXPECT_EQ(container.GetBounds(), (vrect{0, 0, 120, 50}));
  EXPECT_EQ(log, (Log{"top apply 50", "child apply 50"}));
}

TEST(MkVControlLayout, RequestLayoutGoesUpOnlyFromALiveControl) {
  Tracked parent(nullptr, "parent");
  auto* child = new Tracked(nullptr, "child", nullptr, &parent);
  parent.AppendSubControl(child);
  child->RequestLayout();
  EXPECT_EQ(parent.layoutRequests, 1);
  // With this status the child still receives the request but no longer passes it on, so the
  // parent's count stays at 1.
  child->SetStatus(5004);
  child->RequestLayout();
  EXPECT_EQ(parent.layoutRequests, 1);
}

TEST(MkVControlWalks, CommandsToOwnedControlsAndDownTheTree) {
  Log log;
  Tracked top(&log, "top");
  auto* a = new Tracked(&log, "a", nullptr, &top);
  auto* b = new Tracked(&log, "b", nullptr, &top);
  top.AppendSubControl(a);
  top.AppendSubControl(b);
  auto* a1 = new Tracked(&log, "a1", nullptr, a);
  a->AppendSubControl(a1);
  // Owned in the opposite order to the sub-controls, so that the two walks below give different
  // logs.
  top.AddOwned(1, b);
  top.AddOwned(2, a);

  top.MachineToOwned(9);
  // Only the directly owned controls get the command; top itself and a1 do not.
  EXPECT_EQ(log, (Log{"b 9", "a 9"}));
  log.clear();
  top.MachineToTree(3);
  // Each control comes before its sub-controls, and a branch is finished before the next begins,
  // so a1 precedes b.
  EXPECT_EQ(log, (Log{"top 3", "a 3", "a1 3", "b 3"}));
  top.SetStateTree(5);
  EXPECT_EQ(a1->GetState(), 5);
  EXPECT_EQ(b->GetState(), 5);
}

namespace {

// A data node whose view is a plain control, except for nodes marked blind.
class ViewedNode : public MkData {
 public:
  // The base constructor is given the parent but does not add the node to its children; that is
  // done here. It lets the fixture create nodes without keeping their pointers.
  ViewedNode(MkData* parent, bool blind = false) : MkData(parent, nullptr), m_blind(blind) {
    if (parent) parent->AppendChild(this);
  }
  // Called for a child node while its parent's view builds the child views. It only creates the
  // view; adding it to the parent control is left to the caller. A null result means the node gets
  // no view.
  MkVControl* CreateView(std::intptr_t id, std::intptr_t arg, vinstance* container,
                         MkVControl* parent) override {
    (void)id;
    (void)arg;
    (void)container;
    return m_blind ? nullptr : new MkVControl(this, parent, 19);
  }

 private:
  bool m_blind;
};

// root -> (a, b, blind); a -> a1 -> a11
class MkVControlViewsTest : public ::testing::Test {
 protected:
  MkVControlViewsTest() {
    root = new ViewedNode(nullptr);
    auto* a = new ViewedNode(root);
    new ViewedNode(root);
    new ViewedNode(root, true);
    auto* a1 = new ViewedNode(a);
    new ViewedNode(a1);
    view = new MkVControl(root, 19);
  }
  // Deleting the root view also deletes the sub-controls built under it.
  ~MkVControlViewsTest() override {
    delete view;  // the views leave their models before the tree goes
    root->DeleteTree(0);
  }
  // Sub-control counts along the first branch, from the root view down.
  std::vector<std::int32_t> FirstBranch() const {
    std::vector<std::int32_t> counts;
    // The walk ends when SubControlAt(1) returns null, so the last count is always 0 and the
    // number of counts is the number of view levels.
    for (MkVControl* at = view; at; at = at->SubControlAt(1)) counts.push_back(at->SubControlCount());
    return counts;
  }

  ViewedNode* root;
  MkVControl* view;
};

}  // namespace

TEST_F(MkVControlViewsTest, DepthOneBuildsTheChildrenOnly) {
  view->BuildChildViewsToDepth(0, 1);
  // The root has three children, but the blind one gives no view, leaving 2. The view of a exists
  // and has nothing under it.
  EXPECT_EQ(FirstBranch(), (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(view->SubControlAt(1)->GetModel(), root->ChildAt(1));
  EXPECT_EQ(view->SubControlAt(1)->GetParentControl(), view);
}

TEST_F(MkVControlViewsTest, DepthMinusOneBuildsTheWholeSubtree) {
  view->BuildChildViewsToDepth(0, -1);
  // One count each for the views of root, a, a1 and a11.
  EXPECT_EQ(FirstBranch(), (std::vector<std::int32_t>{2, 1, 1, 0}));
}

TEST_F(MkVControlViewsTest, DepthTwoBuildsTwoLevels) {
  view->BuildChildViewsToDepth(0, 2);
  // The views stop at a1, so its child a11 has none.
  EXPECT_EQ(FirstBranch(), (std::vector<std::int32_t>{2, 1, 0}));
}

TEST_F(MkVControlViewsTest, DepthZeroOrBelowMinusOneBuildsNothing) {
  // Both calls work on the same view, so the single check afterwards covers them together.
  view->BuildChildViewsToDepth(0, 0);
  view->BuildChildViewsToDepth(0, -2);
  EXPECT_EQ(view->SubControlCount(), 0);
}

TEST(MkVControlModel, ATreeDeletedUnderItsViewsLeavesThemWithoutAModel) {
  auto* root = new MkData;
  root->Init();
  auto* child = new MkData(root, nullptr);
  root->AppendChild(child);
  // Tree deletions keep the clients alive; they must forget the model.
  auto* view = new MkVControl(child, 3);
  // Started at the root, this frees child as well, the node the view is attached to.
  root->DeleteTree(0);
  EXPECT_EQ(view->GetModel(), nullptr);
  delete view;  // would reach the freed node without the forgetting
}
