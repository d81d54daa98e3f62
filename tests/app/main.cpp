// The application shell's test program: the kit application exists,
// offscreen, and the program's resource file is the current tree before
// any test runs; what a test left posted is handled after it.
#include <gtest/gtest.h>

#include "kit/core/vresource.h"
#include "kit/gui/vapplication.h"

namespace {
class Flush : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { vapplication::Current()->ProcessEvents(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vapplication::StartHeadless(argc, argv);
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  testing::UnitTest::GetInstance()->listeners().Append(new Flush());
  return RUN_ALL_TESTS();
}
