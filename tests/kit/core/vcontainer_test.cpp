// Kit items and containers: neither side keeps a pointer to the other once
// one of them is gone.
#include <gtest/gtest.h>

#include "kit/core/vcontainer.h"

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
