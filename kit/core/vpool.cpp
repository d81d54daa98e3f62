#include "kit/core/vpool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VPOOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VPOOL_PASS_THROUGH 1
#endif
#endif

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = vpool::kLargestPooled / kGranule + 1;
constexpr std::size_t kRegion = std::size_t{2} << 20;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* free[kClasses] = {};
  char* next = nullptr;
  char* end = nullptr;
  long live = 0;
  long liveBytes = 0;
};

thread_local Pool t_pool;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Aligned to its size, so that the system may back it with huge pages where it does so
// unasked; asking (MADV_HUGEPAGE) made the first touch stall on compaction.
char* NewRegion() noexcept {
  void* raw = ::mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto start = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (start + kRegion - 1) & ~(std::uintptr_t{kRegion} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  std::uintptr_t tail = start + 2 * kRegion - (aligned + kRegion);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + kRegion), tail);
  return reinterpret_cast<char*>(aligned);
}
}  // namespace

void* vpool::TryAllocate(std::size_t size) noexcept {
#ifdef VPOOL_PASS_THROUGH
  return ::operator new(size, std::nothrow);
#else
  if (size > kLargestPooled) return ::operator new(size, std::nothrow);
  Pool& pool = t_pool;
  std::size_t cls = ClassOf(size ? size : 1);
  if (FreeBlock* block = pool.free[cls]) {
    pool.free[cls] = block->next;
    // The next block of the list is cold; the next allocation of this size reads it.
    __builtin_prefetch(block->next, 1);
    ++pool.live;
    pool.liveBytes += static_cast<long>(cls * kGranule);
    return block;
  }
  std::size_t bytes = cls * kGranule;
  if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
    // What is left of the old region is too small for this class; it stays unused.
    char* region = NewRegion();
    if (!region) return nullptr;
    pool.next = region;
    pool.end = region + kRegion;
  }
  void* block = pool.next;
  pool.next += bytes;
  ++pool.live;
  pool.liveBytes += static_cast<long>(bytes);
  return block;
#endif
}

void* vpool::Allocate(std::size_t size) {
  if (void* block = TryAllocate(size)) return block;
  throw std::bad_alloc();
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
  freed->next = pool.free[cls];
  pool.free[cls] = freed;
  --pool.live;
  pool.liveBytes -= static_cast<long>(cls * kGranule);
#endif
}

long vpool::LiveBlocks() noexcept { return t_pool.live; }

long vpool::LiveBytes() noexcept { return t_pool.liveBytes; }
