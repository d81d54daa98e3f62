// String pairs and pair lists: matching with the "*" name, first-match order, stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkPairList.h"
#include "foundation/base/MkPairString.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {
std::string Text(const std::unique_ptr<std::string>& text) { return text ? *text : "<none>"; }

struct PairListFixture : ::testing::Test {
  PairListFixture() { list.Init(); }
  ~PairListFixture() override { list.DestroyAll(); }
  MkPairList list;
};
}  // namespace

TEST(MkPairStringTest, Matching) {
  MkPairString pair("P", 1, "x", 5);
  EXPECT_EQ(pair.Matches("P", 1), 1);
  EXPECT_EQ(pair.Matches("P", 2), 0);
  EXPECT_EQ(pair.MatchesName("p"), 0);  // case matters
  EXPECT_EQ(pair.ValueNumberFor("P", 1), 5);
  EXPECT_EQ(pair.ValueNumberFor("Q", 1), 0);
  EXPECT_EQ(Text(pair.ValueTextFor("P", 1)), "x");
  EXPECT_EQ(pair.ValueTextFor("P", 2), nullptr);
  EXPECT_EQ(Text(pair.ValueTextForName("P")), "x");
  EXPECT_EQ(Text(pair.ValueTextForNumber(1)), "x");
  EXPECT_EQ(Text(pair.KeyNameCopy()), "P");

  MkPairString any("*", 3, "y", 0);
  EXPECT_EQ(any.MatchesName("anything"), 1);
  EXPECT_EQ(any.MatchesName(""), 1);
  MkPairString nameless(nullptr, 3, "z", 1);
  // A null key name is no wildcard, and it does not match even the empty name.
  EXPECT_EQ(nameless.MatchesName(""), 0);
  EXPECT_EQ(nameless.KeyNameCopy(), nullptr);
}

TEST(MkPairStringTest, TheTextsAreCopies) {
  std::string key = "K", value = "V";
  MkPairString pair(key.c_str(), 1, value.c_str(), 2);
  key = "changed";
  value = "changed";
  EXPECT_EQ(*pair.GetKeyName(), "K");
  auto copy = pair.ValueTextFor("K", 1);
  ASSERT_NE(copy, nullptr);
  // The caller gets its own copy to delete, at another address than the pair's text.
  EXPECT_NE(copy.get(), pair.GetValueText());
  pair.SetKeyName(nullptr);
  EXPECT_EQ(pair.GetKeyName(), nullptr);
  pair.SetValueText("W");
  pair.SetValueNumber(9);
  pair.SetKeyNumber(4);
  EXPECT_EQ(*pair.GetValueText(), "W");
  EXPECT_EQ(pair.GetValueNumber(), 9);
  EXPECT_EQ(pair.GetKeyNumber(), 4);
}

TEST(MkPairStringTest, WriteThenRead) {
  MkPairString pair("name", -3, nullptr, 70000);
  MemoryStream stream;
  pair.Write(stream);
  // The key number -3 comes first as FD FF FF FF, then the length 4 and the bytes of "name". 70000
  // is 0x11170, stored as 70 11 01 00, and the null value text is a length of -1 with no bytes.
  EXPECT_EQ(Hex(stream.Bytes()), "FD FF FF FF 04 00 00 00 6E 61 6D 65 70 11 01 00 FF FF FF FF");
  MkPairString back;
  back.Init();
  back.Read(stream);
  EXPECT_EQ(back.GetKeyNumber(), -3);
  EXPECT_EQ(*back.GetKeyName(), "name");
  EXPECT_EQ(back.GetValueNumber(), 70000);
  EXPECT_EQ(back.GetValueText(), nullptr);
  EXPECT_EQ(back.GetClassId(), 201);
}

TEST_F(PairListFixture, ExactPairBeforeWildcard) {
  list.Add("P", 1, "x", 5);
  list.Add("*", 1, "y", 6);
  EXPECT_EQ(Text(list.ValueTextFor("P", 1)), "x");
  // "Q" is answered by the "*" pair, but the wildcard covers only the name: with number 2 nothing
  // matches.
  EXPECT_EQ(Text(list.ValueTextFor("Q", 1)), "y");
  EXPECT_EQ(list.ValueTextFor("Q", 2), nullptr);
  EXPECT_EQ(list.ValueNumberFor("Q", 1), 6);
  EXPECT_EQ(list.HasKey("Q", 1), 1);
  EXPECT_EQ(list.HasKey("Q", 2), 0);
  EXPECT_EQ(list.HasName("Q"), 1);
  EXPECT_EQ(Text(list.ValueTextForName("P")), "x");
  // Positions count from 1, so with two pairs 0 and 3 both lie outside and answer null.
  EXPECT_EQ(Text(list.KeyNameAt(2)), "*");
  EXPECT_EQ(list.KeyNameAt(0), nullptr);
  EXPECT_EQ(list.KeyNameAt(3), nullptr);
}

TEST_F(PairListFixture, WildcardAddedFirstShadows) {
  list.Add("*", 1, "y", 6);
  list.Add("P", 1, "x", 5);
  // The first match in the order of adding wins, even when a later pair has the exact name.
  EXPECT_EQ(Text(list.ValueTextFor("P", 1)), "y");
  EXPECT_EQ(list.HasName("anything"), 1);
}

TEST_F(PairListFixture, ZeroValueNumbersDoNotCount) {
  list.Add("P", 1, "x", 0);
  list.Add("P", 1, "z", 7);
  // The first pair matches but its number is 0, so the search goes on to the 7 of the second,
  // while the text still comes from the first. A 0 is also the answer when no pair matches.
  EXPECT_EQ(list.ValueNumberFor("P", 1), 7);
  EXPECT_EQ(Text(list.ValueTextFor("P", 1)), "x");
  EXPECT_EQ(list.ValueNumberFor("P", 2), 0);
}

TEST_F(PairListFixture, ByNumberIgnoresTheName) {
  list.Add("A", 2, "two", 0);
  list.Add("B", 1, "first one", 0);
  list.Add("C", 1, "second one", 0);
  EXPECT_EQ(Text(list.ValueTextForNumber(1)), "first one");
  EXPECT_EQ(list.ValueTextForNumber(3), nullptr);
  EXPECT_EQ(list.HasName("p"), 0);
}
