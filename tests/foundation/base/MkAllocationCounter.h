// Test helper: replaces every plain form of operator new and delete with counting ones, so a
// test can see that an operation allocates nothing, or that what it allocated is all freed.
// Include it in exactly one source of a test program: the replacements are program-wide.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include "kit/core/vpool.h"

namespace mktest {
// Every allocation made so far, and the blocks not yet freed.
inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_liveBlocks{0};

// Kept out of line: the compiler must not pair a visible malloc or free with new or delete.
[[gnu::noinline]] inline void* CountedAllocation(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (p) {
    ++g_allocations;
    ++g_liveBlocks;
  }
  return p;
}

// Blocks not yet freed, the kit pool's included: the objects of the model come from there.
inline long LiveBlocks() { return g_liveBlocks.load() + vpool::LiveBlocks(); }

[[gnu::noinline]] inline void CountedFree(void* p) {
  if (!p) return;
  --g_liveBlocks;
  std::free(p);
}
}  // namespace mktest

// Every plain form is replaced together, so no allocation meets a foreign deallocation (the
// sanitizers check that pairing).
void* operator new(std::size_t size) {
  if (void* p = mktest::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = mktest::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return mktest::CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return mktest::CountedAllocation(size); }
void operator delete(void* p) noexcept { mktest::CountedFree(p); }
void operator delete[](void* p) noexcept { mktest::CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { mktest::CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { mktest::CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { mktest::CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { mktest::CountedFree(p); }
