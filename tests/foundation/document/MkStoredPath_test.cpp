#include "foundation/document/MkStoredPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

namespace {

std::vector<std::int16_t> StepsOf(const MkStoredPath& path) {
  return std::vector<std::int16_t>(path.Steps(), path.Steps() + path.Count());
}

// Short paths stand in the path itself and longer ones in a block: either way a path made again
// (shorter, longer, from a list) holds just its own steps, an empty path is still a path, and
// clearing leaves none.
TEST(MkStoredPath, PathsOfEveryLengthKeepTheirStepsAndMadeAgainHoldOnlyTheNewOnes) {
  const std::vector<std::vector<std::int16_t>> paths = {
      {}, {7}, {1, 2, 3}, {1, 2, 3, 4}, {-1, 32767, 0, 5, 6, 7, 8}, std::vector<std::int16_t>(300, 9), {2, 1}};
  MkStoredPath path;
  EXPECT_FALSE(path.IsPresent());
  EXPECT_EQ(path.Count(), 0);
  for (const std::vector<std::int16_t>& steps : paths) {
    SCOPED_TRACE(steps.size());
    std::int16_t* room = path.Make(static_cast<std::int32_t>(steps.size()));
    EXPECT_TRUE(path.IsPresent());
    EXPECT_EQ(StepsOf(path), std::vector<std::int16_t>(steps.size(), 0));
    for (std::size_t i = 0; i < steps.size(); ++i) room[i] = steps[i];
    EXPECT_EQ(StepsOf(path), steps);

    auto list = MkMake<MkIList, MkEnd::WithObjects>();
    for (std::int16_t step : steps) list->AppendNumber(step);
    MkStoredPath taken;
    taken.Take(list.get());
    EXPECT_TRUE(taken.IsPresent());
    EXPECT_EQ(StepsOf(taken), steps);
    taken.Take(nullptr);
    EXPECT_FALSE(taken.IsPresent());
  }
  path.Clear();
  EXPECT_FALSE(path.IsPresent());
  EXPECT_EQ(path.Count(), 0);
  EXPECT_EQ(path.Make(-4), path.Steps());
  EXPECT_TRUE(path.IsPresent());
  EXPECT_EQ(path.Count(), 0);
}

}  // namespace
