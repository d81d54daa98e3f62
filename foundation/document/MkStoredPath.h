// The path a unit was stored with, kept until the unit is bound to its definition: up to six
// 16-bit steps inside the unit (14 bytes in all, which leaves the unit's kind room in the same
// 16), a block of the kit's pool only for a deeper one, so reading a document makes no list of
// numbers for each of its units.
#pragma once

#include <cstdint>
#include <cstring>

class MkIList;

class MkStoredPath {
 public:
  MkStoredPath() = default;
  ~MkStoredPath() { Clear(); }
  MkStoredPath(const MkStoredPath&) = delete;
  MkStoredPath& operator=(const MkStoredPath&) = delete;

  // A unit that has a path (even one of no steps) differs from one that has none.
  bool IsPresent() const { return m_count != kAbsent; }
  std::int32_t Count() const { return m_count > 0 ? m_count : 0; }
  const std::int16_t* Steps() const { return m_count > kInlineSteps ? Heap() : m_inline; }

  // Present with `count` steps (at most 32767, as the file holds), each 0 until written
  // through the answer.
  std::int16_t* Make(std::int32_t count);
  // Present with the numbers of the list, each kept to 16 bits as the file holds them; a null
  // list leaves no path.
  void Take(MkIList* list);
  void Clear() {
    if (m_count > kInlineSteps) FreeHeap();
    m_count = kAbsent;
  }

 private:
  static constexpr std::int16_t kAbsent = -1;
  static constexpr std::int16_t kInlineSteps = 6;
  // A deep path's block, kept in the inline steps' bytes.
  void FreeHeap();
  std::int16_t* Heap() const {
    std::int16_t* heap;
    std::memcpy(&heap, m_inline, sizeof heap);
    return heap;
  }

  std::int16_t m_count = kAbsent;
  std::int16_t m_inline[kInlineSteps] = {};
};
