// The class test must not allocate: it runs on every cast in the editor.
#include <gtest/gtest.h>

#include "foundation/MkData.h"
#include "foundation/MkStream.h"
#include "tests/foundation/MkAllocationCounter.h"

TEST(VClassTest, IsKindOfAllocatesNothing) {
  MkData node;
  node.Init();
  long before = mktest::g_allocations.load();
  bool all = true;
  for (int i = 0; i < 1000; ++i) {
    all = all && node.IsKindOf(MkObject::ClassRecord()) && node.IsKindOf(vinstance::ClassRecord()) &&
          !node.IsKindOf(MkStream::ClassRecord());
  }
  EXPECT_TRUE(all);
  EXPECT_EQ(mktest::g_allocations.load(), before);
}
