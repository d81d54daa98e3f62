// The small declaration data: the notation type record, the short-reference map and the
// keyword shorthand, their first states and their stored forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkNotationType.h"
#include "dtd/MkSHKeyword.h"
#include "dtd/MkShortRefMap.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "tests/dtd/MkDtdModelSupport.h"

namespace {

TEST(MkNotationType, ANewRecordHasCode777AndNoObject) {
  MkNotationType record;
  record.Init();
  EXPECT_EQ(record.GetCode(), kMkUnset);
  EXPECT_EQ(record.GetObject(), nullptr);
  EXPECT_EQ(record.GetClassId(), 197);
  EXPECT_EQ(Hex(Stored(&record)), "21 00 00 00 C5 00 09 03 00 00 16 00 00 00");
}

TEST(MkNotationType, AWrittenRecordReadsBackWithItsObject) {
  // Written, it must read back: a class id that no class builds would stop the whole read.
  EXPECT_TRUE(MkBuildsClassId(197));
  MkNotationType record;
  record.Init();
  record.SetCode(12);
  record.SetObject(MkMake<MkHandle, MkEnd::DeleteTree>("gif"));
  std::unique_ptr<MkNotationType> read = RoundTrip<MkNotationType>(&record);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetCode(), 12);
  EXPECT_EQ(Text(vcast<MkHandle>(read->GetObject())), "gif");
}

TEST(MkSHKeyword, ANewKeywordIsOfType5AndKind777AndKeepsItsCode) {
  MkSHKeyword keyword(new MkHandle("INCLUDE"), 42, 0);
  EXPECT_EQ(keyword.GetEntityType(), 5);
  EXPECT_EQ(keyword.GetKind(), kMkUnset);
  EXPECT_EQ(keyword.GetDeclName(), nullptr);
  keyword.SetName(MkMake<MkHandle>("draft"));
  std::unique_ptr<MkSHKeyword> read = RoundTrip<MkSHKeyword>(&keyword);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetKeyword(), 42);
  EXPECT_EQ(Text(read->GetText()), "INCLUDE");
  EXPECT_EQ(Text(read->GetDeclName()), "draft");
}

TEST(MkShortRefMap, TheNameAndTheMappingComeBackInTheirOwnFields) {
  MkShortRefMap map(MkMake<MkHandle>("&#RS;"), MkMake<MkHandle>("para"));
  std::unique_ptr<MkShortRefMap> read = RoundTrip<MkShortRefMap>(&map);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Text(read->GetName()), "para");
  EXPECT_EQ(Text(read->GetMapping()), "&#RS;");
}

}  // namespace
