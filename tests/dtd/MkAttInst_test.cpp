// The attribute value of an element unit: its stored form, its value text and its copy.
#include <gtest/gtest.h>

#include <memory>

#include "dtd/MkAttInst.h"
#include "foundation/base/MkHandle.h"
#include "tests/dtd/MkDtdModelSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {
// Yields an empty string for a null handle or one without text, so the test below can compare
// texts directly but checks for a missing value by pointer.
std::string AttInstText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

TEST(MkAttInst, StoresIndexStateAndText) {
  MkAttInst value(3, MkMake<MkHandle>("Chapter 12"), 701);
  // Numbers are stored low byte first: 03 00 is index 3, BD 02 is state 701 (0x02BD), and 0A 00 00
  // 00 counts the ten characters that follow.
  EXPECT_EQ(Hex(Stored(&value)), "21 00 00 00 6E 00 03 00 BD 02 0A 00 00 00 43 68 61 70 74 65 72 20 31 32");
  std::unique_ptr<MkAttInst> read = RoundTrip<MkAttInst>(&value);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetIndex(), 3);
  EXPECT_EQ(read->GetState(), 701);
  EXPECT_EQ(AttInstText(read->GetValue()), "Chapter 12");

  MkAttInst none(4, nullptr, 702);
  EXPECT_EQ(Hex(Stored(&none)), "21 00 00 00 6E 00 04 00 BE 02 FF FF FF FF");
  std::unique_ptr<MkAttInst> back = RoundTrip<MkAttInst>(&none);
  EXPECT_EQ(back->GetValue(), nullptr);

  MkHandle* text = value.GetValue();
  // Hands the value the very handle it already holds; it must survive, as the clone below still
  // copies its text.
  value.SetValue(MkAdopt(text), 702);
  EXPECT_EQ(value.GetValue(), text);
  EXPECT_EQ(value.GetState(), 702);
  std::unique_ptr<MkAttInst> copy(value.Clone());
  EXPECT_NE(copy->GetValue(), text);
  EXPECT_EQ(AttInstText(copy->GetValue()), "Chapter 12");
}
}  // namespace
