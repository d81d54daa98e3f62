// The token decision tables: the readings the tables are known by, the end of the input, shapes
// without a table, and which conditions each table reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "syntax/MkWhichTokenNext.h"
#include "kit/core/vsentinel.h"

namespace {

using Details = MkWhichTokenNext::Details;
using Facts = MkWhichTokenNext::GroupFacts;

class WhichTokenNext : public ::testing::Test {
 protected:
  WhichTokenNext() { tables.Init(); }

  struct Answer {
    std::int32_t action;
    std::int32_t contribution;
    bool operator==(const Answer&) const = default;
  };
  Answer Decide(std::int16_t group, std::int16_t connector, std::int16_t item, bool last, std::int32_t result,
                Facts facts = {}) const {
    Answer answer{-1, -1};
    tables.Decide(Details{group, connector, item, last ? 1 : 0}, result, facts, answer.action,
                  answer.contribution);
    return answer;
  }

  MkWhichTokenNext tables;
};

struct ReadingCase {
  const char* what;
  std::int16_t group, connector, item;
  bool last;
  std::int32_t result;
  std::int32_t action, contribution;
};

class WhichTokenNextReading : public WhichTokenNext, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(WhichTokenNextReading, GivesTheKnownDecision) {
  const ReadingCase& c = GetParam();
  EXPECT_EQ(Decide(c.group, c.connector, c.item, c.last, c.result), (Answer{c.action, c.contribution}))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, WhichTokenNextReading,
    ::testing::Values(
        // A sequence that occurs once: a required item goes on, completes the group, or fails.
        ReadingCase{"required item matched, not last", 1003, 2100, 1003, false, 2, 1, 2},
        ReadingCase{"required last item matched", 1003, 2100, 1003, true, 8, 3, 4},
        ReadingCase{"required item failed", 1003, 2100, 1003, false, 1, 5, 16},
        // An or-group that occurs once: try the next alternative, fail at the last, end on a match.
        ReadingCase{"alternative failed, not last", 1003, 2300, 1003, false, 1, 1, 1},
        ReadingCase{"last alternative failed", 1003, 2300, 1003, true, 1, 5, 16},
        ReadingCase{"alternative matched", 1003, 2300, 1003, false, 2, 3, 4},
        // An optional sequence whose first required item fails is left without an error.
        ReadingCase{"optional group, item failed", 1001, 2100, 1003, false, 1, 3, 1},
        // A repeated sequence starts its next iteration after its last item.
        ReadingCase{"repeated group, last item matched", 1002, 2100, 1003, true, 2, 4, 4}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(WhichTokenNext, TheEndOfTheInputLeavesEveryGroup) {
  for (std::int16_t group : {1001, 1002, 1003, 1004})
    for (std::int16_t connector : {2100, 2200, 2300})
      for (std::int16_t item : {1001, 1002, 1003, 1004})
        EXPECT_EQ(Decide(group, connector, item, true, 64, {true, true, true}), (Answer{16, 2}));
}

TEST_F(WhichTokenNext, ShapesWithoutATableGoOnWithoutContribution) {
  EXPECT_EQ(Decide(1003, 2200, 1003, false, 2), (Answer{1, 0}));  // every and-group
  EXPECT_EQ(Decide(1003, 2000, 1003, false, 2), (Answer{1, 0}));  // no such connector
  EXPECT_EQ(Decide(777, 2100, 1003, false, 2), (Answer{1, 0}));   // no base for the occurrence
  EXPECT_EQ(Decide(1003, 2100, 777, false, 2), (Answer{1, 0}));
}

TEST_F(WhichTokenNext, ATableReadsOnlyItsOwnConditions) {
  // 4311 reads M and L: a mark, a completed iteration or a match change nothing.
  for (bool k : {false, true})
    for (bool d : {false, true})
      for (bool e : {false, true}) EXPECT_EQ(Decide(1003, 2300, 1001, false, 2, {k, d, e}), (Answer{8, 0}));
  // 4113 reads E but not K: a set mark leaves the answer of index 1.
  EXPECT_EQ(Decide(1003, 2100, 1003, false, 2, {true, false, false}), (Answer{1, 2}));
  // 4112 reads K: the item that matched last and fails now leaves no move (index 4).
  EXPECT_EQ(Decide(1003, 2100, 1002, false, 1, {true, false, false}), (Answer{8, 0}));
  // 4141 reads D: index 10 (last, completed) against index 2.
  EXPECT_EQ(Decide(1004, 2100, 1001, true, 1, {false, true, false}), (Answer{3, 4}));
  EXPECT_EQ(Decide(1004, 2100, 1001, true, 1), (Answer{8, 0}));
}

TEST_F(WhichTokenNext, HasATableForEverySequenceAndOrShapeWithEveryIndexItReadsFilled) {
  std::set<std::int32_t> keys;
  for (std::int32_t connector : {2100, 2300})
    for (std::int32_t group = 1; group <= 4; ++group)
      for (std::int32_t item = 1; item <= 4; ++item) keys.insert(connector + 1000 + 10 * group + item + 1000);
  ASSERT_EQ(keys.size(), 32u);
  for (std::int32_t key : keys) {
    MkWhichTokenNext::Entry entry;
    ASSERT_TRUE(tables.TableEntry(key, 0, entry)) << key;
    EXPECT_NE(entry.action, kMkUnset) << key;
    EXPECT_FALSE(tables.TableEntry(key, 32, entry)) << key;
  }
  MkWhichTokenNext::Entry entry;
  EXPECT_FALSE(tables.TableEntry(4211, 0, entry));
  // An index the table's conditions cannot form keeps the fill value.
  ASSERT_TRUE(tables.TableEntry(4311, 4, entry));
  EXPECT_EQ(entry.action, 777);
  EXPECT_EQ(entry.contribution, 777);
  // The two entries that the tables give the contribution 777.
  ASSERT_TRUE(tables.TableEntry(4142, 2, entry));
  EXPECT_EQ(entry.action, 8);
  EXPECT_EQ(entry.contribution, 777);
}

TEST(WhichTokenNextIndex, PacksTheFiveConditions) {
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(1, 0, 0, 0, 0), 1);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(0, 1, 0, 0, 0), 2);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(0, 0, 1, 0, 0), 4);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(0, 0, 0, 1, 0), 8);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(0, 0, 0, 0, 1), 16);
  EXPECT_EQ(MkWhichTokenNext::ConditionIndex(5, 1, 7, 1, -1), 31);
}

}  // namespace
