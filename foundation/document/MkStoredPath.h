// The path a unit was stored with, kept until the unit is bound to its definition: in 8 bytes,
// up to three 16-bit steps in place, a block of the kit's pool (its count first) only for a
// deeper one, so that the block a unit keeps it in beside its own attribute list is the pool's
// smallest but one, and reading a document makes no list of numbers for each of its units.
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
  bool IsPresent() const { return Word() != 0; }
  std::int32_t Count() const {
    const std::uint64_t word = Word();
    if (word == 0) return 0;
    return (word & kInlineTag) ? static_cast<std::int32_t>((word >> 1) & kInlineCountMask) : Heap()[0];
  }
  const std::int16_t* Steps() const {
    const std::uint64_t word = Word();
    if (word == 0 || (word & kInlineTag)) return InlineSteps();
    return Heap() + 1;
  }

  // Present with `count` steps (at most 32767, as the file holds), each 0 until written
  // through the answer.
  std::int16_t* Make(std::int32_t count);
  // Present with the numbers of the list, each kept to 16 bits as the file holds them; a null
  // list leaves no path.
  void Take(MkIList* list);
  void Clear() {
    const std::uint64_t word = Word();
    if (word != 0 && !(word & kInlineTag)) FreeHeap();
    std::memset(m_bytes, 0, sizeof m_bytes);
  }

 private:
  // The first byte of the 8: 0 with the rest for no path; with its low bit set a path of as many
  // steps as its next two bits say, in the bytes from the third; else the 8 bytes are the
  // block's address (the pool's blocks lie on 16 bytes, so its low bit is clear).
  static constexpr std::uint64_t kInlineTag = 1;
  static constexpr std::uint64_t kInlineCountMask = 3;
  static constexpr std::int32_t kInlineSteps = 3;
  std::uint64_t Word() const {
    std::uint64_t word;
    std::memcpy(&word, m_bytes, sizeof word);
    return word;
  }
  std::int16_t* InlineSteps() const { return reinterpret_cast<std::int16_t*>(const_cast<unsigned char*>(m_bytes) + 2); }
  std::int16_t* Heap() const {
    std::int16_t* heap;
    std::memcpy(&heap, m_bytes, sizeof heap);
    return heap;
  }
  void FreeHeap();

  alignas(8) unsigned char m_bytes[8] = {};
};
