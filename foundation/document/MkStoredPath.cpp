#include "foundation/document/MkStoredPath.h"

#include <algorithm>

#include "foundation/base/MkIList.h"
#include "kit/core/vpool.h"

static_assert(sizeof(MkStoredPath) == 14, "a unit holds its stored path and its kind in 16 bytes");

namespace {
std::size_t BlockBytes(std::int32_t count) { return static_cast<std::size_t>(count) * sizeof(std::int16_t); }
}  // namespace

std::int16_t* MkStoredPath::Make(std::int32_t count) {
  Clear();
  m_count = static_cast<std::int16_t>(std::clamp<std::int32_t>(count, 0, INT16_MAX));
  if (m_count <= kInlineSteps) {
    std::fill(std::begin(m_inline), std::end(m_inline), std::int16_t{0});
    return m_inline;
  }
  auto* heap = static_cast<std::int16_t*>(vpool::Allocate(BlockBytes(m_count)));
  std::fill(heap, heap + m_count, std::int16_t{0});
  std::memcpy(m_inline, &heap, sizeof heap);
  return heap;
}

void MkStoredPath::Take(MkIList* list) {
  Clear();
  if (!list) return;
  std::int32_t count = list->Count();
  std::int16_t* steps = Make(count);
  for (std::int32_t i = 0; i < Count(); ++i) steps[i] = static_cast<std::int16_t>(list->NumberAt(i + 1));
}

void MkStoredPath::FreeHeap() { vpool::Free(Heap(), BlockBytes(m_count)); }
