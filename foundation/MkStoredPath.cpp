/*
 * Keeps a unit's path as 16-bit steps and converts it from and to a number list.
 */
#include "foundation/MkStoredPath.h"

#include "foundation/MkIList.h"

std::int16_t* MkStoredPath::Make(std::int32_t count) {
  Clear();
  m_present = true;
  m_count = count > 0 ? count : 0;
  // Six steps fit inside the object; a seventh moves them all to the heap.
  if (m_count > kInlineSteps) m_heap = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(m_count));
  return m_heap ? m_heap.get() : m_inline;
}

void MkStoredPath::Take(MkIList* list) {
  Clear();
  if (!list) return;
  std::int32_t count = list->Count();
  std::int16_t* steps = Make(count);
  // The list counts from 1, the array from 0. Only the low 16 bits stay: 70000 becomes 4464.
  for (std::int32_t i = 0; i < count; ++i) steps[i] = static_cast<std::int16_t>(list->NumberAt(i + 1));
}

void MkStoredPath::Clear() {
  m_heap.reset();
  m_present = false;
  m_count = 0;
}

MkIList* MkStoredPath::ToList() const {
  if (!m_present) return nullptr;
  auto* list = new MkIList;
  list->Init();
  const std::int16_t* steps = Steps();
  for (std::int32_t i = 0; i < m_count; ++i) list->AppendNumber(steps[i]);
  return list;
}
