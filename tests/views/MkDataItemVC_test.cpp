// The item view controller that a leaf unit makes through the class registry: registered with
// its item for an edit manager and a key, found again by both, and gone with the item.
#include <gtest/gtest.h>

#include "foundation/base/MkManager.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkDataItemVC.h"

namespace {

TEST(MkDataItemVCTest, AnItemMakesItsViewOnceForEachEditManagerAndKey) {
  MkManager document;
  document.Init();
  MkVControl editor;
  editor.Init();
  MkVControl otherEditor;
  otherEditor.Init();
  auto* item = new MkDataItem(MkUnitKind::kMarkerOff, nullptr);
  auto id = reinterpret_cast<std::intptr_t>(&document);

  MkVControl* made = item->CreateViewController(id, 7, nullptr, nullptr, &editor);
  auto* view = vcast<MkDataItemVC>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetItem(), item);
  EXPECT_EQ(item->ClientForKind(MkViewKind::kUnit), view);
  EXPECT_TRUE(view->HasId(&document));
  EXPECT_EQ(view->GetOwner(), &editor);
  EXPECT_EQ(view->GetKey(), 7);

  EXPECT_EQ(item->CreateViewController(id, 7, nullptr, nullptr, &editor), view);
  EXPECT_EQ(item->FindView(&editor), view);
  MkVControl* second = item->CreateViewController(id, 8, nullptr, nullptr, &editor);
  MkVControl* third = item->CreateViewController(id, 7, nullptr, nullptr, &otherEditor);
  EXPECT_NE(second, view);
  EXPECT_NE(third, view);
  EXPECT_EQ(item->FindViewFor(&otherEditor, 7), third);
  EXPECT_EQ(item->FindViewFor(&otherEditor, 8), nullptr);

  // The views go with the item (the sanitizer build sees a leak otherwise).
  item->DeleteTree(0);
}

}  // namespace
