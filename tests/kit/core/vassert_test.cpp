// The invariant checks: a broken one stops the program and names itself; in a build without
// them the condition is not even evaluated.
#include "kit/core/vassert.h"

#include <gtest/gtest.h>

namespace {

TEST(VassertTest, TheConditionRunsOnlyWhereAssertsAreChecked) {
  int evaluated = 0;
  VAREK_ASSERT(++evaluated > 0);
  EXPECT_EQ(evaluated, vassertsChecked ? 1 : 0);
}

TEST(VassertDeathTest, ABrokenInvariantAbortsAndNamesItself) {
  if (!vassertsChecked) GTEST_SKIP() << "asserts are not checked in this build";
  int count = 2;
  EXPECT_DEATH(VAREK_ASSERT(count == 3), "invariant broken: count == 3");
}

}  // namespace
