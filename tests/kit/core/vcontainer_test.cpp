// Kit items and containers: neither side keeps a pointer to the other once
// one of them is gone.
#include <gtest/gtest.h>

#include "kit/core/vcontainer.h"

#include <memory>
#include <string>
#include <vector>

// An item is in one container at a time. Appending it again to the same one adds no second entry,
// appending it to another takes it out of the first, and deleting it removes it from the list that
// still points to it.
TEST(vcontainer, ItemsMoveBetweenContainersAndLeaveWhenDeleted) {
  vcontainer first;
  first.Init();
  vcontainer second;
  second.Init();
  auto* item = new vdialogItem();
  item->Init();
  first.AppendItem(item);
  first.AppendItem(item);
  EXPECT_EQ(first.Items().size(), 1u);
  second.AppendItem(item);
  EXPECT_TRUE(first.Items().empty());
  EXPECT_EQ(item->GetContainer(), &second);
  delete item;
  EXPECT_TRUE(second.Items().empty());
}

// The item lives on the stack and outlives the container, so a container must release its items
// and not delete them. The back pointer becomes null both on removal and on deletion of the
// container, while the bounds stay.
TEST(vcontainer, ADeletedContainerLetsGoOfItsItems) {
  vdialogItem item;
  item.Init();
  item.SetBounds({1, 2, 3, 4});
  auto* container = new vcontainer();
  container->Init();
  container->AppendItem(&item);
  container->RemoveItem(&item);
  EXPECT_EQ(item.GetContainer(), nullptr);
  container->AppendItem(&item);
  delete container;
  EXPECT_EQ(item.GetContainer(), nullptr);
  EXPECT_EQ(item.GetBounds(), (vrect{1, 2, 3, 4}));
}

namespace {

// A container that records what its items tell it.
class RecordingContainer : public vcontainer {
 public:
  // Receives the bounds from before the move; the new ones can be read from the item.
  void ItemMoved(vdialogItem* item, const vrect& old) override { moves.push_back({item, old}); }
  // Answers 1 so that the command counts as handled and its road ends here.
  std::optional<int> IssueCommand(vname name, vdialogItem* origin) override {
    issued.push_back({name, origin});
    return 1;
  }
  std::vector<std::pair<vdialogItem*, vrect>> moves;
  std::vector<std::pair<vname, vdialogItem*>> issued;
};

// The button sits in a plain container inside the recording one. Its command climbs through both,
// but its moves go no further than the inner container, so the outer one hears of a move only when
// the inner container itself moves.
TEST(vcontainer, ItemsTellTheirContainerOfMovesAndCommandsOnlyWhenThereAreAny) {
  RecordingContainer outer;
  outer.Init();
  vcontainer inner;
  inner.Init();
  outer.AppendItem(&inner);
  vdialogItem button;
  button.Init();
  inner.AppendItem(&button);
  button.SetBounds({0, 0, 10, 10});
  button.SetBounds({0, 0, 10, 10});
  // No command is set yet, so this hit issues nothing; of the two hits, just the later one is
  // recorded.
  button.Hit();
  button.SetCommand(vnameIntern("frFind"));
  button.Hit();
  ASSERT_EQ(outer.issued.size(), 1u) << "a command goes up through the containers";
  EXPECT_EQ(outer.issued[0].first, vnameIntern("frFind"));
  EXPECT_EQ(outer.issued[0].second, &button) << "the road starts at the item that issued it";
  inner.SetBounds({0, 0, 50, 20});
  ASSERT_EQ(outer.moves.size(), 1u) << "only a real move is told";
  // The inner container had no bounds before, so the old rectangle it reports is the empty one.
  EXPECT_EQ(outer.moves[0].second, (vrect{}));
}

TEST(vcontainer, ItemsThatLeaveFromBetweenOthersLeaveTheRestInTheirOrder) {
  vcontainer container;
  container.Init();
  // Declared after the container, so these items are destroyed first and take themselves out of a
  // container that still exists.
  std::vector<std::unique_ptr<vdialogItem>> items;
  for (int i = 0; i < 8; ++i) {
    items.push_back(std::make_unique<vdialogItem>());
    items.back()->Init();
    container.AppendItem(items.back().get());
  }
  // Writes the container's order as the items' original indexes, so "013467" means that 2 and 5
  // have left and the rest kept their places.
  auto order = [&] {
    std::string out;
    for (vdialogItem* item : container.Items())
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) out += std::to_string(i);
    return out;
  };
  container.RemoveItem(items[2].get());
  container.RemoveItem(items[5].get());
  EXPECT_EQ(order(), "013467");
  container.RemoveItem(items[5].get());
  EXPECT_EQ(order(), "013467") << "an item not inside is no item to take out";
  container.AppendItem(items[2].get());
  EXPECT_EQ(order(), "0134672") << "an item that comes back comes last";
  // More leave than stay: the places close up on the way.
  for (int i : {0, 1, 3, 4, 6}) container.RemoveItem(items[static_cast<std::size_t>(i)].get());
  // The five removals left 7 and 2, with 2 last because it had come back; now 7 stands alone.
  container.RemoveItem(items[2].get());
  EXPECT_EQ(order(), "7");
  EXPECT_EQ(items[3]->GetContainer(), nullptr);
  container.AppendItem(items[3].get());
  EXPECT_EQ(order(), "73");
  items[7].reset();
  EXPECT_EQ(order(), "3") << "a deleted item leaves";
}

// The current item must be one of the container's own, so naming a stranger leaves it null.
// TakeFocus makes the item current even though it answers false without a window. Removing the
// item must clear the pointer, or it would lead to something no longer inside.
TEST(vcontainer, TheCurrentItemIsForgottenWhenItLeaves) {
  vcontainer container;
  container.Init();
  vdialogItem a, stranger;
  a.Init();
  stranger.Init();
  container.AppendItem(&a);
  container.SetCurrentItem(&stranger);
  EXPECT_EQ(container.GetCurrentItem(), nullptr) << "only an item inside can be current";
  a.SetCanFocus(true);
  EXPECT_FALSE(a.TakeFocus()) << "there is no window to give the focus without the GUI";
  EXPECT_EQ(container.GetCurrentItem(), &a);
  container.RemoveItem(&a);
  EXPECT_EQ(container.GetCurrentItem(), nullptr);
}

// Cloning through the container gives a container again, already initialised and carrying the tag,
// border and background. The copy belongs to no container, so the caller has to delete it.
TEST(vdialogItem, ACloneIsAnItemOfTheSameClassWithTheSameSettings) {
  vcontainer prototype;
  prototype.Init();
  prototype.SetTag(vnameIntern("editScroll"));
  prototype.SetBorder(true);
  prototype.SetBackground(vcolorSpec{1, 2, 3});
  prototype.SetBounds({1, 2, 3, 4});
  vdialogItem* copy = prototype.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(vcast<vcontainer>(copy), nullptr);
  EXPECT_TRUE(copy->IsInitialised());
  EXPECT_EQ(copy->GetTag(), vnameIntern("editScroll"));
  EXPECT_TRUE(copy->HasBorder());
  EXPECT_EQ(copy->GetBackground(), (vcolorSpec{1, 2, 3}));
  EXPECT_EQ(copy->GetContainer(), nullptr);
  delete copy;
}

}  // namespace
