// Attribute values beyond the basic stored form: a missing value text and an empty one keep
// their difference, the factory's empty value, and the value text's ownership.
#include <gtest/gtest.h>

#include <memory>

#include "dtd/MkAttInst.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

// Writes attribute values to a memory stream and reads them back, then checks the factory's blank
// object and how value texts are replaced and cloned. The stream cases turn on the stored length,
// where FF FF FF FF marks no text and zero marks an empty one.
TEST(MkAttInstValues, AMissingAndAnEmptyValueTextKeepTheirDifference) {
  struct Case {
    const char* name;
    MkHandle* value;
    const char* lengthHex;
    bool textBack;
  };
  const Case cases[] = {
      {"no text", nullptr, "FF FF FF FF", false},
      {"handle without text", new MkHandle(nullptr), "FF FF FF FF", false},
      {"empty text", new MkHandle(""), "00 00 00 00", true},
  };
  for (const Case& c : cases) {
    // The value adopts the row's handle, so each row's pointer serves for one pass only.
    MkAttInst value(1, MkAdopt(c.value), MkAttInst::kStateSpecified);
    MemoryStream stream;
    stream.WriteObject(&value);
    // Ten bytes precede the length, the last four being index and state; with no characters after
    // it, the length is all that remains.
    EXPECT_EQ(Hex(stream.Bytes().substr(10)), c.lengthHex) << c.name;
    std::unique_ptr<MkBasicData> back(stream.ReadObject());
    auto* read = vcast<MkAttInst>(back.get());
    ASSERT_NE(read, nullptr) << c.name;
    EXPECT_EQ(read->GetState(), 702) << c.name;
    // A null handle and one without text both count as no text here, since both are stored alike.
    EXPECT_EQ(read->GetValue() && read->GetValue()->GetText(), c.textBack) << c.name;
  }
}

TEST(MkAttInstValues, TheFactoryMakesAnEmptyValue) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kAttInst));
  auto* value = vcast<MkAttInst>(made.get());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetIndex(), 0);
  EXPECT_EQ(value->GetState(), 0);
  EXPECT_EQ(value->GetValue(), nullptr);
}

TEST(MkAttInstValues, AnotherValueTextReplacesTheOneHeldAndACopyOwnsItsOwn) {
  MkAttInst value(2, MkMake<MkHandle>("a"), MkAttInst::kStateDefaulted);
  MkOwner<MkHandle> made = MkMake<MkHandle>("b");
  MkHandle* second = made.get();
  value.SetValue(std::move(made), MkAttInst::kStateDefaulted);  // the first is deleted: no leak
  EXPECT_EQ(value.GetValue(), second);
  value.SetState(MkAttInst::kStateSpecified);
  EXPECT_EQ(value.GetValue(), second);
  EXPECT_EQ(value.GetState(), 702);
  std::unique_ptr<MkAttInst> copy(value.Clone());
  // Changing the copy's text must leave the original at "b", which a shared handle would not.
  copy->GetValue()->AssignText("changed");
  EXPECT_TRUE(value.GetValue()->EqualsText("b"));
  EXPECT_EQ(copy->GetIndex(), 2);
  MkAttInst bare(5, nullptr, MkAttInst::kStateDefaulted);
  std::unique_ptr<MkAttInst> bareCopy(bare.Clone());
  EXPECT_EQ(bareCopy->GetValue(), nullptr);
}
