// The path a unit was stored with, kept until the unit is bound to its definition: a handful
// of 16-bit steps inside the unit, on the heap only for a deep one, so reading a document does
// not make a list of numbers for each of its units.
#pragma once

#include <cstdint>
#include <memory>

class MkIList;

class MkStoredPath {
 public:
  MkStoredPath() = default;
  MkStoredPath(const MkStoredPath&) = delete;
  MkStoredPath& operator=(const MkStoredPath&) = delete;

  // A unit that has a path (even one of no steps) differs from one that has none.
  bool IsPresent() const { return m_present; }
  std::int32_t Count() const { return m_count; }
  const std::int16_t* Steps() const { return m_heap ? m_heap.get() : m_inline; }

  // Present with `count` steps, each 0 until written through Steps.
  std::int16_t* Make(std::int32_t count);
  // Present with the numbers of the list, each kept to 16 bits as the file holds them; a null
  // list leaves no path.
  void Take(MkIList* list);
  void Clear();
  // A new list of the steps (the caller owns it); null when there is no path.
  MkIList* ToList() const;

 private:
  static constexpr std::int32_t kInlineSteps = 6;
  std::int16_t m_inline[kInlineSteps] = {};
  bool m_present = false;
  std::int32_t m_count = 0;
  std::unique_ptr<std::int16_t[]> m_heap;
};
