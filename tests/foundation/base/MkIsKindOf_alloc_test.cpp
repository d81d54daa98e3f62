// The class test must not allocate: it runs on every cast in the editor.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/base/MkData.h"
#include "foundation/base/MkStream.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every plain form is replaced together, so no allocation meets a foreign
// deallocation (the sanitizers check that pairing). The deletions stay out of
// line: inlined into a new-expression's caller, GCC mistakes their free() for a
// mismatch with operator new.
namespace {
void* CountedAllocation(std::size_t size) {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(VClassTest, IsKindOfAllocatesNothing) {
  MkData node;
  node.Init();
  long before = g_allocations.load();
  bool all = true;
  for (int i = 0; i < 1000; ++i) {
    all = all && node.IsKindOf(MkObject::ClassRecord()) && node.IsKindOf(vinstance::ClassRecord()) &&
          !node.IsKindOf(MkStream::ClassRecord());
  }
  EXPECT_TRUE(all);
  EXPECT_EQ(g_allocations.load(), before);
}
