// The list view over a keyed list: one row per entry showing its name, the rows again when the
// list grows, and the hook told of the user's selection (from 1) only while notification is on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkIList.h"
#include "views/MkListView.h"

namespace {

class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    names = MkMake<MkIList>();
    for (const char* name : {"body", "memo", "to"}) names->AddNameNumberObject(std::make_unique<std::string>(name), 0, nullptr);
    view.Init();
    view.SetEntries(names.get());
    view.SetHook([this](std::int32_t row, MkListView*) { told.push_back(row); });
  }
  MkOwner<MkIList> names;
  MkListView view;
  std::vector<std::int32_t> told;
};

TEST_F(ListViewTest, EachEntryIsARowShowingItsName) {
  vlist* rows = view.GetList();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->GetRowCount(), 3);
  EXPECT_STREQ(rows->GetCellText(0, 0), "body");
  EXPECT_STREQ(rows->GetCellText(2, 0), "to");
  EXPECT_STREQ(rows->GetCellText(3, 0), "") << "past the end";
  names->AddNameNumberObject(std::make_unique<std::string>("sign"), 0, nullptr);
  view.Reload();
  EXPECT_EQ(rows->GetRowCount(), 4);
}

TEST_F(ListViewTest, TheHookHearsASelectionOnlyWhileNotificationIsOn) {
  view.SelectEntry(2);
  EXPECT_TRUE(told.empty()) << "a selection the program makes tells nobody";
  view.ChangeNotify(vlistview::kSelectionChanged);
  view.SetNotify(false);
  view.SelectEntry(3);
  view.ChangeNotify(vlistview::kSelectionChanged);
  view.SetNotify(true);
  view.ChangeNotify(vlistview::kSelectionChanged);
  EXPECT_EQ(told, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(view.SelectedEntry(), 3);
}

}  // namespace
