// The characters of a text not shown: in place up to 15, in a block of the pool beyond, and the
// same bytes whichever way they are held.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkTextChars.h"
#include "kit/core/vexception.h"
#include "kit/core/vpool.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

#ifdef VPOOL_PASS_THROUGH
constexpr bool kPoolPassesThrough = true;
#else
constexpr bool kPoolPassesThrough = false;
#endif

std::string TextCharsPattern(std::size_t count, char first) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>(first + i % 23);
  return text;
}

std::string Of(const MkTextChars& chars) { return std::string(chars.View()); }

}  // namespace

TEST(MkTextCharsTest, ReplacesAsAStringDoesAcrossEveryKindOfHolding) {
  struct Case {
    std::size_t length, start, count, added;
  };
  // In place, at the edge of it, a block of the pool, a block that changes its size class, and
  // one beyond the pool's largest.
  const Case cases[] = {
      {0, 0, 0, 0},     {0, 0, 0, 15},    {0, 0, 0, 16},    {15, 15, 0, 1},  {16, 0, 1, 0},
      {16, 3, 2, 2},    {16, 3, 2, 3},    {40, 10, 30, 0},  {40, 40, 0, 600}, {700, 0, 699, 0},
      {700, 350, 1, 1}, {600, 0, 600, 20}, {5, 2, 3, 200},
      // Long texts: growing within their room, at the edge of it, shrinking, back in place.
      {1000, 1000, 0, 3}, {1000, 500, 0, 24}, {1023, 1023, 0, 1}, {1024, 1024, 0, 1},
      {4000, 10, 3000, 0}, {4000, 0, 3990, 0}, {4000, 100, 0, 5000},
  };
  for (const Case& c : cases) {
    const long liveBefore = vpool::LiveBytes();
    {
      std::string expected = TextCharsPattern(c.length, 'a');
      MkTextChars chars;
      chars.Assign(expected.data(), expected.size());
      ASSERT_EQ(Of(chars), expected);
      const std::string added = TextCharsPattern(c.added, 'A');
      chars.Replace(c.start, c.count, added.data(), added.size());
      expected.replace(c.start, c.count, added);
      EXPECT_EQ(Of(chars), expected) << c.length << " " << c.start << " " << c.count << " " << c.added;
      EXPECT_EQ(chars.empty(), expected.empty());

      MkTextChars copy(chars);
      MkTextChars moved(std::move(chars));
      EXPECT_TRUE(chars.empty());
      copy.Replace(0, 0, "x", 1);
      EXPECT_EQ(Of(moved), expected) << "a copy changed shares nothing";
      chars = moved;
      EXPECT_EQ(Of(chars), expected);
      chars = std::move(copy);
      EXPECT_EQ(Of(chars), "x" + expected);
    }
    EXPECT_EQ(vpool::LiveBytes(), liveBefore) << "every block given back, " << c.length;
  }
}

TEST(MkTextCharsTest, ALongTextAddedToPieceByPieceMovesRarely) {
  // A paragraph of many references grows by a few characters at a time: copied whole at each,
  // it would cost the square of its length.
  MkTextChars chars;
  std::string expected(600, 'p');
  chars.Assign(expected.data(), expected.size());
  int moves = 0;
  const char* last = chars.data();
  for (int i = 0; i < 20000; ++i) {
    chars.Replace(chars.size(), 0, "&#;", 3);
    expected += "&#;";
    if (chars.data() != last) ++moves;
    last = chars.data();
  }
  EXPECT_EQ(Of(chars), expected);
  if (!kPoolPassesThrough) {
    EXPECT_LT(moves, 80);
  }
}

TEST(MkTextCharsTest, ReplacesFromItsOwnCharacters) {
  MkTextChars chars;
  const std::string text(700, 'q');
  chars.Assign(text.data(), text.size());
  chars.Replace(0, 0, "ab", 2);
  chars.Replace(chars.size(), 0, chars.data(), 10);
  EXPECT_EQ(Of(chars), "ab" + text + "ab" + std::string(8, 'q'));
}

TEST(MkTextCharsTest, ResizeKeepsTheFrontAndGivesRoomForTheRest) {
  MkTextChars chars;
  chars.Assign("abcdefghijklmnopqrst", 20);
  char* room = chars.Resize(30);
  room[29] = 'Z';
  EXPECT_EQ(Of(chars).substr(0, 20), "abcdefghijklmnopqrst");
  EXPECT_EQ(Of(chars)[29], 'Z');
  chars.Resize(4);
  EXPECT_EQ(Of(chars), "abcd");
  chars.Clear();
  EXPECT_TRUE(chars.empty());
}

TEST(MkTextCharsTest, ReadFromAStreamAsAStringIs) {
  for (std::size_t length : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{5000}}) {
    const std::string text = TextCharsPattern(length, 'a');
    MemoryStream stream;
    stream.WriteString(&text);
    MkTextChars chars;
    chars.Assign("left over", 9);
    EXPECT_TRUE(stream.ReadStringInto(chars));
    EXPECT_EQ(Of(chars), text);
  }
  MemoryStream null;
  null.WriteInt(kMkNullStringLength);
  MkTextChars chars;
  chars.Assign("left over", 9);
  EXPECT_FALSE(null.ReadStringInto(chars));
  EXPECT_TRUE(chars.empty());
}

TEST(MkTextCharsTest, ATruncatedStringFailsAndLeavesNothing) {
  MemoryStream full;
  const std::string text = TextCharsPattern(100, 'a');
  full.WriteString(&text);
  MemoryStream cut(full.Bytes().substr(0, 50));
  MkTextChars chars;
  EXPECT_THROW(cut.ReadStringInto(chars), vexception);
  EXPECT_TRUE(chars.empty());
}
