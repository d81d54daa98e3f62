// The version record, the integer pair and the field-less shared data object.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkDataUSF.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkVersion.h"
#include "kit/core/vsentinel.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

// Exercises three small data objects: their values, their stored form and, for one of them,
// cloning. The round trips use a MemoryStream, which appends what is written and reads from a
// separate position starting at 0, so ReadObject can directly follow WriteObject. The object read
// back belongs to the caller.
TEST(MkVersionTest, ReadsBackWhatWasWritten) {
  MkVersion five(5);
  MemoryStream stream;
  stream.WriteObject(&five);
  // 21 00 00 00 is the tag that opens an object, FA 00 the class id 250, and 05 00 00 00 the
  // value, all with the low byte first.
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 FA 00 05 00 00 00");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* version = vcast<MkVersion>(back.get());
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetValue(), 5);
}

TEST(MkVersionTest, EveryVersionIsCompatible) {
  MkVersion current(kMkCurrentVersion);
  for (std::int32_t value : {777, 0, kMkCurrentVersion, -1}) {
    MkVersion other(value);
    EXPECT_TRUE(current.IsCompatible(&other)) << value;
  }
  MkVersion unset;
  unset.Init();
  // Init without a value leaves the unset mark, not 0.
  EXPECT_EQ(unset.GetValue(), kMkUnset);
}

TEST(MkPairIntTest, ValuesAndEquality) {
  MkPairInt pair(1003, 42);
  EXPECT_TRUE(pair.Equals(1003, 42));
  EXPECT_FALSE(pair.Equals(42, 1003));
  EXPECT_EQ(pair.GetFirst(), 1003);
  EXPECT_EQ(pair.FirstValue(), 1003);
  EXPECT_EQ(pair.GetSecond(), 42);
  EXPECT_EQ(pair.SecondValue(), 42);
  pair.SetFirstValue(1);
  pair.SetSecond(2);
  EXPECT_TRUE(pair.Equals(1, 2));
  pair.Set(-3, -4);
  EXPECT_TRUE(pair.Equals(-3, -4));
  EXPECT_TRUE(MkPairInt().Equals(0, 0));
  // Not registered: its class test is MkBasicData's.
  EXPECT_EQ(pair.GetClassInfo(), MkBasicData::ClassRecord());
}

TEST(MkPairIntTest, RoundTrip) {
  MkPairInt pair(1003, 42);
  MemoryStream stream;
  stream.WriteObject(&pair);
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  ASSERT_NE(back, nullptr);
  // The class record cannot tell a pair from its base, so the class id must be confirmed before
  // the static_cast below.
  ASSERT_EQ(back->GetClassId(), 190);
  EXPECT_TRUE(static_cast<MkPairInt*>(back.get())->Equals(1003, 42));
}

TEST(MkDataUSFTest, ClonesFreshAndHasNoView) {
  MkDataUSF usf;
  usf.Init();
  // Marked as changed before cloning, so that the unchanged copy proves the mark is not carried
  // over.
  usf.MarkChanged(1101, nullptr);
  std::unique_ptr<MkDataUSF> copy(usf.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetClassInfo(), MkDataUSF::ClassRecord());
  EXPECT_FALSE(copy->IsChanged());
  EXPECT_EQ(usf.CreateView(0, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(usf.GetClassId(), 218);
}
