/*
 * Builds and frees the step storage of a path, in place for up to three steps and in a pool block
 * beyond that.
 */
#include "foundation/document/MkStoredPath.h"

#include <algorithm>

#include "foundation/base/MkIList.h"
#include "kit/core/vpool.h"

static_assert(sizeof(MkStoredPath) == 8, "a unit keeps its stored path and its own attribute list in 16 bytes");

namespace {
// The block of a deep path: its count, then its steps.
std::size_t BlockBytes(std::int32_t count) { return static_cast<std::size_t>(count + 1) * sizeof(std::int16_t); }
}  // namespace

std::int16_t* MkStoredPath::Make(std::int32_t count) {
  Clear();
  count = std::clamp<std::int32_t>(count, 0, INT16_MAX);
  if (count <= kInlineSteps) {
    // Three steps give 1 | 3 << 1 = 7, and no steps give 1, so an empty path still counts as
    // present.
    m_bytes[0] = static_cast<unsigned char>(kInlineTag | (static_cast<std::uint64_t>(count) << 1));
    std::int16_t* steps = InlineSteps();
    std::fill(steps, steps + kInlineSteps, std::int16_t{0});
    return steps;
  }
  auto* heap = static_cast<std::int16_t*>(vpool::Allocate(BlockBytes(count)));
  heap[0] = static_cast<std::int16_t>(count);
  std::fill(heap + 1, heap + 1 + count, std::int16_t{0});
  std::memcpy(m_bytes, &heap, sizeof heap);
  return heap + 1;
}

void MkStoredPath::Take(MkIList* list) {
  Clear();
  if (!list) return;
  std::int32_t count = list->Count();
  std::int16_t* steps = Make(count);
  // The loop stops at the stored count, since Make cuts a list of 40000 to 32767. List positions
  // start at 1, steps at 0.
  for (std::int32_t i = 0; i < Count(); ++i) steps[i] = static_cast<std::int16_t>(list->NumberAt(i + 1));
}

void MkStoredPath::FreeHeap() {
  std::int16_t* heap = Heap();
  // The block's size is worked out from its first number, which must stay as Make wrote it.
  vpool::Free(heap, BlockBytes(heap[0]));
}
