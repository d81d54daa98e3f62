// The helpers on kit strings.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStringMethods.h"

namespace sm = MkStringMethods;

TEST(MkStringMethods, FromIntAndTheHandleForm) {
  // INT32_MIN is the awkward case: its magnitude, 2147483648, does not fit in an int32, so a
  // conversion that negates first and prints the digits afterwards would overflow.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"}, {42, "42"}, {-5, "-5"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
  };
  for (auto [n, text] : cases) {
    EXPECT_EQ(sm::FromInt(n), text);
    MkOwner<MkHandle> handle = sm::NewStringFromInt(n);
    // An ASSERT, because the next line dereferences the text and must not run on null.
    ASSERT_NE(handle->GetText(), nullptr);
    EXPECT_EQ(*handle->GetText(), text);
  }
}

TEST(MkStringMethods, CountOccurrencesIsNonOverlappingAndNeverLoops) {
  struct Case {
    const char* pattern;
    const char* text;
    std::int32_t count;
  };
  // The scan resumes after a whole match: "aa" in "aaa" matches at 0, and the single 'a' left
  // cannot match again. An empty pattern counts as 0, since it would match without moving the scan
  // on.
  const Case cases[] = {
      {"aa", "aaaa", 2}, {"aa", "aaa", 1},  {"aba", "ababa", 1}, {"x", "", 0},
      {"", "abc", 0},    {"", "", 0},       {"ab", "ab ab ab", 3}, {"abc", "ab", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sm::CountOccurrences(c.pattern, c.text), c.count) << c.pattern << " in " << c.text;
}

TEST(MkStringMethods, SubstringTakesOnlyTheBytesTheTextHas) {
  EXPECT_EQ(sm::Substring("abcdef", 2, 3), "cde");
  EXPECT_EQ(sm::Substring("abcdef", 0, 0), "");
  EXPECT_EQ(sm::Substring("abcdef", 4, 10), "ef");
  EXPECT_EQ(sm::Substring("abcdef", 6, 2), "");
  // std::string::substr throws for a start beyond the end; here the result is empty.
  EXPECT_EQ(sm::Substring("abcdef", 100, 2), "");
  EXPECT_EQ(sm::Substring(std::string("a\0b", 3), 1, 2), std::string("\0b", 2));
}

TEST(MkStringMethods, ReplaceAllAndReplaceFirst) {
  EXPECT_EQ(sm::ReplaceAll("a", "xy", "banana"), "bxynxynxy");
  // Pairs match at 0 and 2, and the fifth 'a' stays as it is.
  EXPECT_EQ(sm::ReplaceAll("aa", "b", "aaaaa"), "bba");
  EXPECT_EQ(sm::ReplaceAll("\r\n", "\n", "a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(sm::ReplaceAll("q", "z", "banana"), "banana");
  EXPECT_EQ(sm::ReplaceAll("", "z", "ab"), "ab");
  EXPECT_EQ(sm::ReplaceAll("a", "", "banana"), "bnn");
  EXPECT_EQ(sm::ReplaceAll("na", "nana", "nana"), "nananana") << "the replacement is not searched";

  std::string text = "banana";
  // The edit is made in the caller's string, and the same object comes back.
  EXPECT_EQ(&sm::ReplaceFirst("an", "o", text), &text);
  EXPECT_EQ(text, "boana");
  sm::ReplaceFirst("zz", "o", text);
  EXPECT_EQ(text, "boana");
  sm::ReplaceFirst("", "o", text);
  EXPECT_EQ(text, "boana");
}

TEST(MkStringMethods, CharactersAndDestroy) {
  std::string text = "ab";
  // The NUL counts as a character, so the expected string needs its explicit length of 4.
  EXPECT_EQ(sm::AppendChar(sm::AppendChar(text, 'c'), '\0'), std::string("abc\0", 4));
  EXPECT_EQ(sm::FromChar('x'), "x");
  EXPECT_EQ(sm::FromChar('\0').size(), 1u);
  sm::Destroy(new std::string("gone"));
  EXPECT_NO_THROW(sm::Destroy(nullptr));
}
