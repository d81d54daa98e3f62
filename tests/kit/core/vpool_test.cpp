#include "kit/core/vpool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Block {
  unsigned char* at;
  std::size_t size;
};

TEST(vpool, BlocksOfEverySizeAreAlignedAndKeepTheirBytes) {
  // Filled with a byte of their own, then checked after all are made: an overlap shows.
  std::vector<Block> blocks;
  for (int round = 0; round < 40; ++round)
    for (std::size_t size = 1; size <= vpool::kLargestPooled + 40; size += 7)
      blocks.push_back({static_cast<unsigned char*>(vpool::Allocate(size)), size});
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].at) % alignof(std::max_align_t), 0u);
    std::memset(blocks[i].at, int(i % 251), blocks[i].size);
  }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t b = 0; b < blocks[i].size; ++b)
      ASSERT_EQ(blocks[i].at[b], i % 251) << "block " << i << " of " << blocks[i].size << " bytes";
  for (Block& block : blocks) vpool::Free(block.at, block.size);
}

TEST(vpool, LiveBlocksAndBytesCountWhatIsNotGivenBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under the address sanitizer the global operator new counts the blocks";
#endif
  long before = vpool::LiveBlocks();
  long bytesBefore = vpool::LiveBytes();
  void* small = vpool::Allocate(24);
  void* other = vpool::Allocate(300);
  EXPECT_EQ(vpool::LiveBlocks() - before, 2);
  EXPECT_GE(vpool::LiveBytes() - bytesBefore, 324);
  vpool::Free(small, 24);
  vpool::Free(other, 300);
  EXPECT_EQ(vpool::LiveBlocks(), before);
  EXPECT_EQ(vpool::LiveBytes(), bytesBefore);
}

TEST(vpool, AGivenBackBlockServesTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under the address sanitizer blocks come from operator new";
#endif
  void* first = vpool::Allocate(100);
  vpool::Free(first, 100);
  void* again = vpool::Allocate(97);  // the same size class
  EXPECT_EQ(again, first);
  vpool::Free(again, 97);
}

// A document read makes the blocks of its units, lists and texts interleaved, and frees them all
// when it is closed. The next document read must find each size's blocks side by side again,
// whatever number of other sizes was taken in between; else every reading scatters it more.
TEST(vpool, BlocksOfOneSizeStayInOrderWhateverOtherSizesDo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under the address sanitizer blocks come from operator new";
#endif
  constexpr std::size_t kUnit = 96;
  constexpr std::size_t kOther = 40;
  constexpr int kBlocks = 2000;
  auto read = [&](int othersEach, std::vector<void*>& units, std::vector<void*>& others) {
    for (int i = 0; i < kBlocks; ++i) {
      units.push_back(vpool::Allocate(kUnit));
      for (int k = 0; k < othersEach; ++k) others.push_back(vpool::Allocate(kOther));
    }
  };
  auto close = [&](std::vector<void*>& units, std::vector<void*>& others) {
    for (auto it = others.rbegin(); it != others.rend(); ++it) vpool::Free(*it, kOther);
    for (auto it = units.rbegin(); it != units.rend(); ++it) vpool::Free(*it, kUnit);
    units.clear();
    others.clear();
  };
  auto adjacent = [&](const std::vector<void*>& units) {
    int near = 0;
    for (std::size_t i = 1; i < units.size(); ++i) {
      auto step = reinterpret_cast<std::uintptr_t>(units[i]) - reinterpret_cast<std::uintptr_t>(units[i - 1]);
      if (step == kUnit) ++near;
    }
    return double(near) / double(units.size() - 1);
  };
  std::vector<void*> units;
  std::vector<void*> others;
  read(1, units, others);
  EXPECT_GT(adjacent(units), 0.95);
  close(units, others);
  // Something of the other size stays meanwhile, as a document's model would.
  void* kept = vpool::Allocate(kOther);
  read(3, units, others);
  EXPECT_GT(adjacent(units), 0.95);
  close(units, others);
  vpool::Free(kept, kOther);
}

TEST(vpool, BlocksGivenBackOnAnotherThreadStayUsable) {
  std::vector<void*> made;
  for (int i = 0; i < 1000; ++i) made.push_back(vpool::Allocate(64));
  std::thread other([&] {
    for (void* block : made) vpool::Free(block, 64);
    // The other thread reuses them; they must still be whole blocks.
    for (void*& block : made) std::memset(block = vpool::Allocate(64), 0x5a, 64);
  });
  other.join();
  std::vector<void*> mine;
  for (int i = 0; i < 1000; ++i) std::memset(mine.emplace_back(vpool::Allocate(64)), 0xa5, 64);
  for (void* block : made)
    for (int b = 0; b < 64; ++b) ASSERT_EQ(static_cast<unsigned char*>(block)[b], 0x5a);
  for (void* block : made) vpool::Free(block, 64);
  for (void* block : mine) vpool::Free(block, 64);
}

}  // namespace
