// The group status of a clause: how contributions raise it, how an iteration ends, and what the
// group's result is; the facts the decision tables read come from it.
#include <gtest/gtest.h>

#include <cstdint>

#include "parser/MkGrpStatus.h"

namespace {

// Pins how a group's status moves as contributions come in, as an iteration ends and as the group
// is reset. Two tables drive the merging and the iteration end, each row on a fresh status, and
// three plain tests cover the result after completion and what counts as a match. Completion
// outlives an iteration while the status and the match do not, so the order of merging, ending the
// iteration and resetting matters.
struct MergeCase {
  std::int32_t status;        // reached before
  std::int32_t contribution;
  std::int32_t expected;
};

class GroupStatusMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(GroupStatusMerge, RaisesExceptThatAFailureAfterAMatchFailsTheIteration) {
  const MergeCase c = GetParam();
  MkGrpStatus status(nullptr);
  status.Merge(c.status);
  // A fresh status stands at 1, so merging the row's first value brings it to the starting point.
  // The assertion ends the row here if that point was not reached.
  ASSERT_EQ(status.GetStatus(), c.status == 0 ? 1 : c.status);
  status.Merge(c.contribution);
  EXPECT_EQ(status.GetStatus(), c.expected);
}

// The larger number wins except in the row 2, 1, where a 1 after a match pulls the status back to
// 1. From 4 the same 1 changes nothing.
INSTANTIATE_TEST_SUITE_P(Table, GroupStatusMerge,
                         ::testing::Values(MergeCase{1, 0, 1}, MergeCase{1, 1, 1}, MergeCase{1, 2, 2},
                                           MergeCase{1, 4, 4}, MergeCase{1, 8, 8}, MergeCase{1, 16, 16},
                                           MergeCase{2, 1, 1}, MergeCase{2, 0, 2}, MergeCase{2, 2, 2},
                                           MergeCase{2, 4, 4}, MergeCase{4, 1, 4}, MergeCase{4, 2, 4},
                                           MergeCase{4, 0, 4}, MergeCase{8, 4, 8}, MergeCase{8, 16, 16},
                                           MergeCase{16, 1, 16}));

struct IterationCase {
  std::int32_t status;
  bool completedBefore;
  std::int32_t answer;
  bool completedAfter;
};

class GroupStatusIteration : public ::testing::TestWithParam<IterationCase> {};

TEST_P(GroupStatusIteration, CompletesOnFourAndOnTheFirstEightThenStartsAfresh) {
  const IterationCase c = GetParam();
  MkGrpStatus status(nullptr);
  if (c.completedBefore) status.SetCompleted();
  // With 2 already reached, a row that then records 1 goes through the fall from 2 to 1 before its
  // iteration ends, and so does not complete.
  status.Merge(2);  // something matched
  status.Record(2, c.status);
  EXPECT_EQ(status.EndIteration(), c.answer);
  EXPECT_EQ(status.HasCompleted() != 0, c.completedAfter);
  EXPECT_EQ(status.GetStatus(), 1);
  EXPECT_EQ(status.HasMatch(), 0);
}

// An 8 completes a group that had not completed, but answers 0 once it has; a 4 answers 1 both
// times. Completion is never taken back, as the last row shows.
INSTANTIATE_TEST_SUITE_P(Table, GroupStatusIteration,
                         ::testing::Values(IterationCase{4, false, 1, true}, IterationCase{4, true, 1, true},
                                           IterationCase{8, false, 1, true}, IterationCase{8, true, 0, true},
                                           IterationCase{2, false, 0, false}, IterationCase{1, false, 0, false},
                                           IterationCase{1, true, 0, true}));

// The status falls back to 1 when the iteration ends, yet the result stays 4 until Reset clears
// the completion.
TEST(GroupStatus, AnswersFourOnceCompletedWhateverTheIterationDoes) {
  MkGrpStatus status(nullptr);
  status.Merge(4);
  status.EndIteration();
  EXPECT_EQ(status.GetStatus(), 1);
  EXPECT_EQ(status.GetResult(), 4);
  status.Reset();
  EXPECT_EQ(status.GetResult(), 1);
  EXPECT_EQ(status.HasCompleted(), 0);
}

TEST(GroupStatus, NoMarkMatchesNoClause) {
  MkGrpStatus status(nullptr);
  // The mark is null here too, so a bare pointer comparison would answer 1; an unset mark has to
  // be told apart from a match.
  EXPECT_EQ(status.IsMarkedNode(nullptr), 0);
  status.Record(1, 1);
  EXPECT_EQ(status.HasMatch(), 0);
  EXPECT_EQ(status.GetMark(), nullptr);
}

TEST(GroupStatus, AMatchOnceCountsAsAMatch) {
  MkGrpStatus status(nullptr);
  status.Record(8, 2);
  EXPECT_EQ(status.HasMatch(), 1);
  EXPECT_EQ(status.GetStatus(), 2);
}

}  // namespace
