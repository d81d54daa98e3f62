// Attribute values: their stored form byte for byte, the null value text, and value ownership.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/MkAttInst.h"
#include "foundation/MkClassIds.h"
#include "foundation/MkHandle.h"
#include "foundation/MkObjectFactory.h"
#include "MkStreamTestSupport.h"

namespace {
// Writes the value and reads it back from the same stream, which must then be fully consumed. The
// caller owns the result and gets null if the object read is no MkAttInst.
std::unique_ptr<MkAttInst> RoundTrip(MkAttInst& value, std::string* bytes = nullptr) {
  MemoryStream stream;
  stream.WriteObject(&value);
  if (bytes) *bytes = stream.Bytes();
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  EXPECT_TRUE(stream.AtEnd());
  auto* inst = vcast<MkAttInst>(back.get());
  // Ownership moves only after the cast succeeds; on a failed cast `back` still holds the object
  // and deletes it.
  if (inst) back.release();
  return std::unique_ptr<MkAttInst>(inst);
}
}  // namespace

TEST(MkAttInstTest, StoredFormIsIndexStateAndCountedText) {
  // The value takes over the handle and deletes it later, so the handle must come from new.
  MkAttInst value(3, new MkHandle("Chapter 12"), MkAttInst::kStateGiven);
  std::string bytes;
  std::unique_ptr<MkAttInst> back = RoundTrip(value, &bytes);
  // Object tag 33, class id 110, index 3, state 701 (0x2BD), length 10, the bytes.
  EXPECT_EQ(Hex(bytes), "21 00 00 00 6E 00 03 00 BD 02 0A 00 00 00 " + Hex("Chapter 12"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetIndex(), 3);
  EXPECT_EQ(back->GetState(), 701);
  ASSERT_NE(back->GetValue(), nullptr);
  EXPECT_TRUE(back->GetValue()->EqualsText("Chapter 12"));
}

TEST(MkAttInstTest, ValueTextsKeepTheirDifference) {
  struct Case {
    const char* name;
    MkHandle* value;
    const char* lengthHex;
  };
  // A null handle and a handle without text are both stored as length -1, so reading can't tell
  // them apart; an empty text has length 0.
  const Case cases[] = {
      {"no text", nullptr, "FF FF FF FF"},
      {"handle without text", new MkHandle(nullptr), "FF FF FF FF"},
      {"empty text", new MkHandle(""), "00 00 00 00"},
  };
  for (const Case& c : cases) {
    MkAttInst value(1, c.value, MkAttInst::kStateUserSet);
    std::string bytes;
    std::unique_ptr<MkAttInst> back = RoundTrip(value, &bytes);
    // The first 10 bytes are tag (4), class id (2), index (2) and state (2); what remains here is
    // just the length.
    EXPECT_EQ(Hex(bytes.substr(10)), c.lengthHex) << c.name;
    ASSERT_NE(back, nullptr) << c.name;
    EXPECT_EQ(back->GetState(), 702) << c.name;
    // Accepts either a null handle or a handle with null text as "no text", since the stored form
    // doesn't say which it was.
    bool textBack = back->GetValue() && back->GetValue()->GetText();
    EXPECT_EQ(textBack, std::string(c.lengthHex) == "00 00 00 00") << c.name;
  }
}

TEST(MkAttInstTest, FactoryMakesAnEmptyValue) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kAttInst));
  auto* value = vcast<MkAttInst>(made.get());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetIndex(), 0);
  EXPECT_EQ(value->GetState(), 0);
  EXPECT_EQ(value->GetValue(), nullptr);
  EXPECT_EQ(value->GetClassId(), 110);
}

TEST(MkAttInstTest, SetValueKeepsTheSameTextAndReplacesAnother) {
  auto* first = new MkHandle("a");
  MkAttInst value(2, first, MkAttInst::kStateGiven);
  // Passing the handle already held must not delete it, yet the state still changes from 701 to
  // 702.
  value.SetValue(first, MkAttInst::kStateUserSet);
  EXPECT_EQ(value.GetValue(), first);
  EXPECT_TRUE(first->EqualsText("a"));  // still alive: not deleted
  EXPECT_EQ(value.GetState(), 702);
  auto* second = new MkHandle("b");
  value.SetValue(second, MkAttInst::kStateGiven);  // the first is deleted (ASan sees a leak otherwise)
  EXPECT_EQ(value.GetValue(), second);
  EXPECT_EQ(value.GetState(), 701);
  value.SetState(MkAttInst::kStateUserSet);
  EXPECT_EQ(value.GetValue(), second);
}

TEST(MkAttInstTest, CloneOwnsASeparateText) {
  MkAttInst value(4, new MkHandle("x"), MkAttInst::kStateUserSet);
  std::unique_ptr<MkAttInst> copy(value.Clone());
  ASSERT_NE(copy->GetValue(), nullptr);
  EXPECT_NE(copy->GetValue(), value.GetValue());
  EXPECT_TRUE(copy->GetValue()->EqualsText("x"));
  EXPECT_EQ(copy->GetIndex(), 4);
  EXPECT_EQ(copy->GetState(), 702);
  // Changing the copy's text shows that the two handles share no text, beyond being different
  // pointers.
  copy->GetValue()->AssignText("y");
  EXPECT_TRUE(value.GetValue()->EqualsText("x"));
  // Without a handle there is nothing to copy, and the clone's value stays null too.
  MkAttInst bare(5, nullptr, MkAttInst::kStateGiven);
  std::unique_ptr<MkAttInst> bareCopy(bare.Clone());
  EXPECT_EQ(bareCopy->GetValue(), nullptr);
}
