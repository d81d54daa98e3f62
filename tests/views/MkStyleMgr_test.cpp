// The style manager's colour code of a content type.
#include <gtest/gtest.h>

#include "foundation/document/MkStyleQueries.h"
#include "views/MkStyleMgr.h"

TEST(MkStyleMgrTest, ColourCodeForIndex) {
  struct Case {
    std::int32_t code;
    std::int16_t colour;
  };
  const Case cases[] = {{1, 102}, {2, 103}, {3, 104}, {4, 100}, {5, 101}, {6, 102}, {7, 105},
                        {8, 102}, {9, 105}, {10, 100}, {0, 9999}, {11, 9999}, {777, 9999},
                        {-1, 9999}, {0x10001, 9999}};
  for (const Case& c : cases) EXPECT_EQ(MkStyleMgr::ColourCodeForIndex(c.code), c.colour) << c.code;
}

TEST(MkStyleMgrTest, TheGlobalManagerAnswersTheModelsStyleQueriesUntilItGoes) {
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), 0);
  auto* styles = new MkStyleMgr();
  styles->Init();
  styles->SetOptions(MkStyleMgr::kOptionIndentTags);
  MkStyleMgr::SetInstance(styles);
  EXPECT_EQ(&MkStyleQueries::Installed(), styles);
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), MkStyleMgr::kOptionIndentTags);
  EXPECT_EQ(MkStyleQueries::Installed().ContentTypeColour(3), 104);
  delete styles;
  EXPECT_EQ(MkStyleMgr::Instance(), nullptr);
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), 0);
  EXPECT_EQ(MkStyleQueries::Installed().ContentTypeColour(3), 104);
}
