// Small blocks for the objects a document is made of. A large document holds millions of
// them: taken from big regions by size class they cost a pointer bump or a list pop instead
// of a trip through malloc and its per-block header.
//
// A block given back goes onto a list of its size for reuse; regions are never returned to
// the system. Blocks may be given back on any thread. Under the address sanitizer every block
// comes from the global operator new, so the sanitizer still sees each one.
#pragma once

#include <cstddef>

namespace vpool {
// The largest block served from the regions; larger ones come from the global operator new.
inline constexpr std::size_t kLargestPooled = 512;

// A block of at least `size` bytes; raises std::bad_alloc when there is no memory.
void* Allocate(std::size_t size);
// Null when there is no memory.
void* TryAllocate(std::size_t size) noexcept;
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
}  // namespace vpool
