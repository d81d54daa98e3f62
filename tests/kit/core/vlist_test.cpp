#include "kit/core/vlist.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/core/vexception.h"

namespace {

// Rows added at the end one by one (the short way for one column) and rows put between them
// keep every value in its row and first column, with the other cells empty.
TEST(vlist, AppendedAndInsertedRowsKeepTheirCells) {
  struct Case {
    int columns;
    bool insertInMiddle;
  };
  for (const Case& c : {Case{1, false}, Case{1, true}, Case{3, false}, Case{3, true}}) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, insert in middle " << c.insertInMiddle);
    vlist list;
    list.SetColumnCount(c.columns);
    std::vector<vinstance> values(6);
    std::vector<vinstance*> expected;
    for (int i = 0; i < 5; ++i) {
      list.AppendRow(&values[static_cast<std::size_t>(i)]);
      expected.push_back(&values[static_cast<std::size_t>(i)]);
    }
    if (c.insertInMiddle) {
      list.InsertRows(2, 1);
      list.SetCellValue(2, 0, &values[5]);
      expected.insert(expected.begin() + 2, &values[5]);
    } else {
      list.InsertRows(list.GetRowCount(), 1);
      list.SetCellValue(list.GetRowCount() - 1, 0, &values[5]);
      expected.push_back(&values[5]);
    }
    ASSERT_EQ(list.GetRowCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < list.GetRowCount(); ++row) {
      EXPECT_EQ(list.GetCellValue(row, 0), expected[static_cast<std::size_t>(row)]) << "row " << row;
      for (int column = 1; column < c.columns; ++column)
        EXPECT_EQ(list.GetCellValue(row, column), nullptr) << "row " << row << " column " << column;
    }
    EXPECT_THROW(list.GetCellValue(list.GetRowCount(), 0), vexception);
  }
}

}  // namespace
