// Small blocks for the objects a document is made of. A large document holds millions of
// them: taken from big regions by size class they cost a pointer bump or a list pop instead
// of a trip through malloc and its per-block header.
//
// Each size class cuts its blocks from slabs of its own, so that the blocks of one class lie
// in the order they were made, and a class reused (last given back, first out) keeps that
// order however many blocks of other classes came and went meanwhile. A block given back goes
// onto a list of its size for reuse; regions are never returned to the system. Blocks may be given back on any thread. Under the address sanitizer every block
// comes from the global operator new, so the sanitizer still sees each one.
#pragma once

#include <cstddef>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VPOOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VPOOL_PASS_THROUGH 1
#endif
#endif

namespace vpool {
// The largest block served from the regions; larger ones come from the global operator new.
inline constexpr std::size_t kLargestPooled = 512;

namespace internal {
inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kClasses = kLargestPooled / kGranule + 1;

struct FreeBlock {
  FreeBlock* next;
};

// One per thread: per size class the blocks given back and the slab being cut, and the region
// slabs are cut from.
struct Pool {
  FreeBlock* free[kClasses] = {};
  char* next[kClasses] = {};
  char* end[kClasses] = {};
  char* regionNext = nullptr;
  char* regionEnd = nullptr;
  long live = 0;
  long liveBytes = 0;
};

extern constinit thread_local Pool t_pool;

inline std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
// A block of the class when its slab has no room left.
void* FromNewSlab(std::size_t cls) noexcept;
}  // namespace internal

// Null when there is no memory. Inline: a document read asks for a few blocks per object,
// and the size is mostly known where it is asked.
inline void* TryAllocate(std::size_t size) noexcept {
#ifdef VPOOL_PASS_THROUGH
  return ::operator new(size, std::nothrow);
#else
  using namespace internal;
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
  if (static_cast<std::size_t>(pool.end[cls] - pool.next[cls]) < bytes) return FromNewSlab(cls);
  void* block = pool.next[cls];
  pool.next[cls] += bytes;
  ++pool.live;
  pool.liveBytes += static_cast<long>(bytes);
  return block;
#endif
}

// A block of at least `size` bytes; raises std::bad_alloc when there is no memory.
inline void* Allocate(std::size_t size) {
  if (void* block = TryAllocate(size)) return block;
  throw std::bad_alloc();
}
// Gives back a block of Allocate; `size` is the size it was asked for.
void Free(void* block, std::size_t size) noexcept;
// Blocks of this thread's pool handed out and not yet given back (what a leak test counts),
// and their bytes as the pool rounds them; both 0 under the address sanitizer, where the
// global operator new has every block.
long LiveBlocks() noexcept;
long LiveBytes() noexcept;

// For the containers a document holds one of per node, such as a node's list of children.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

// Characters a document holds by the hundred thousand, such as a text not yet shown.
using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;
}  // namespace vpool
