#include "kit/core/vpool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "kit/core/vassert.h"

namespace vpool::internal {
constinit thread_local Pool t_pool;
}  // namespace vpool::internal

namespace {
using namespace vpool::internal;
constexpr std::size_t kRegion = std::size_t{2} << 20;
// Small enough that a class with few blocks wastes little, large enough to read as a stream.
constexpr std::size_t kSlab = std::size_t{64} << 10;

// Aligned to its size and asked to be backed by a huge page: a document's first load touches
// every page of its regions, and one fault per region instead of 512 is most of a cold open's
// time where faults are dear (a fresh process opening a million-unit file took half the time).
char* NewRegion() noexcept {
  void* raw = ::mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto start = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (start + kRegion - 1) & ~(std::uintptr_t{kRegion} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  std::uintptr_t tail = start + 2 * kRegion - (aligned + kRegion);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + kRegion), tail);
  // Only advice: where the system has no huge page to give, the region is backed as before.
  ::madvise(reinterpret_cast<void*>(aligned), kRegion, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(aligned);
}
}  // namespace

void* vpool::internal::FromNewSlab(std::size_t cls) noexcept {
  Pool& pool = t_pool;
  std::size_t bytes = cls * kGranule;
  // A slab holds at least one block of every pooled class.
  VAREK_ASSERT(cls >= 1 && cls < kClasses && bytes <= kSlab);
  // What is left of the old slab is too small for this class; it stays unused.
  if (static_cast<std::size_t>(pool.regionEnd - pool.regionNext) < kSlab) {
    char* region = NewRegion();
    if (!region) return nullptr;
    pool.regionNext = region;
    pool.regionEnd = region + kRegion;
  }
  char* slab = pool.regionNext;
  pool.regionNext += kSlab;
  pool.next[cls] = slab + bytes;
  pool.end[cls] = slab + kSlab;
  ++pool.live;
  pool.liveBytes += static_cast<long>(bytes);
  return slab;
}

void vpool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
#ifdef VPOOL_PASS_THROUGH
  (void)size;
  ::operator delete(block);
#else
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  Pool& pool = t_pool;
  auto* freed = static_cast<FreeBlock*>(block);
  std::size_t cls = ClassOf(size ? size : 1);
  // Slabs are cut in whole granules from aligned regions: a block that is not on a granule
  // boundary was never one of the pool's.
  VAREK_ASSERT(reinterpret_cast<std::uintptr_t>(block) % kGranule == 0);
  freed->next = pool.free[cls];
  pool.free[cls] = freed;
  --pool.live;
  pool.liveBytes -= static_cast<long>(cls * kGranule);
#endif
}

long vpool::LiveBlocks() noexcept { return t_pool.live; }

long vpool::LiveBytes() noexcept { return t_pool.liveBytes; }
