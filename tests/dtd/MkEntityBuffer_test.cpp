// The expanded text of a parse held with a gap: replacements, searches and copies on either
// side of the gap and across it read the same text as one plain string would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dtd/MkEntityBuffer.h"

namespace {

TEST(EntityBuffer, ChangesReadAsOnePlainText) {
  struct Step {
    std::int32_t position, count;
    const char* text;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"inserts at the end", {{1, 0, "abc"}, {4, 0, "def"}}},
      {"inserts before what was inserted", {{1, 0, "abc"}, {1, 0, "XY"}, {2, 0, "-"}}},
      {"replaces behind and ahead of the gap",
       {{1, 0, "0123456789"}, {8, 2, "ab"}, {2, 3, ""}, {5, 1, "long text"}}},
      {"removes past the end", {{1, 0, "abc"}, {2, 10, "Z"}}},
      {"grows past the gap many times", {{1, 0, "x"}}},
  };
  // Each case twice: the first text inserted, or taken over whole by the empty buffer.
  for (const auto& c : cases)
    for (const bool adopted : {false, true}) {
      MkEntityBuffer buffer;
      std::string plain;
      auto apply = [&](const Step& step) {
        buffer.Replace(step.position, step.count, step.text);
        std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(step.position - 1), plain.size());
        plain.replace(at, std::min<std::size_t>(static_cast<std::size_t>(step.count), plain.size() - at),
                      step.text);
      };
      const std::string name = std::string(c.name) + (adopted ? " (adopted first)" : "");
      for (const Step& step : c.steps) {
        if (adopted && &step == &c.steps.front()) {
          const std::uint64_t version = buffer.Version();
          buffer.Adopt(step.text);
          plain = step.text;
          EXPECT_GT(buffer.Version(), version) << name;
          continue;
        }
        apply(step);
      }
      if (std::string(c.name) == "grows past the gap many times")
        for (int i = 0; i < 3000; ++i) apply({static_cast<std::int32_t>(i % 7) + 1, 1, "pqrstu"});
      EXPECT_EQ(buffer.Text(), plain) << name;
      ASSERT_EQ(buffer.Length(), static_cast<std::int32_t>(plain.size())) << name;
      for (std::int32_t p = 1; p <= buffer.Length(); ++p)
        ASSERT_EQ(buffer.CharAt(p), plain[p - 1]) << name << p;
      EXPECT_EQ(buffer.CharAt(0), 0) << name;
      EXPECT_EQ(buffer.CharAt(buffer.Length() + 1), 0) << name;
      // Copies across the gap, wherever it stands now.
      for (std::int32_t from = 1; from <= buffer.Length(); from += 3)
        ASSERT_EQ(buffer.Copy(from, 5), plain.substr(static_cast<std::size_t>(from - 1), 5)) << name << from;
      // Runs taken one after another read the text, whichever side of the gap they start on.
      for (std::int32_t from = 1; from <= buffer.Length(); from += std::max(2, buffer.Length() / 40)) {
        std::string read;
        for (std::int32_t at = from; at <= buffer.Length();) {
          const std::string_view run = buffer.RunAt(at, 7);
          ASSERT_FALSE(run.empty()) << name << at;
          ASSERT_LE(run.size(), 7u) << name << at;
          read += run;
          at += static_cast<std::int32_t>(run.size());
        }
        ASSERT_EQ(read, plain.substr(static_cast<std::size_t>(from - 1))) << name << from;
      }
      EXPECT_TRUE(buffer.RunAt(0, 3).empty()) << name;
      EXPECT_TRUE(buffer.RunAt(buffer.Length() + 1, 3).empty()) << name;
    }
}

TEST(EntityBuffer, FindAnswersTheFirstPlaceAtOrAfterAPosition) {
  MkEntityBuffer buffer;
  buffer.Replace(1, 0, "a %x; b %x; c");
  buffer.Replace(14, 0, "!");
  EXPECT_EQ(buffer.Find(1, "%x;"), 3);
  EXPECT_EQ(buffer.Find(3, "%x;"), 3);
  EXPECT_EQ(buffer.Find(4, "%x;"), 9);
  EXPECT_EQ(buffer.Find(10, "%x;"), 0);
  EXPECT_EQ(buffer.Find(1, ""), 0);
  EXPECT_EQ(buffer.Find(20, "c"), 0);
  EXPECT_EQ(buffer.Text(), "a %x; b %x; c!");
}

}  // namespace
