#include "foundation/base/MkTextChars.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

#include "kit/core/vpool.h"

namespace {
// The bytes of the block that holds `count` characters: a block serves, and is given back by,
// any count with the same room. Beyond the pool's blocks the room grows by an eighth at a time,
// so that a long text added to piece by piece (a paragraph of many references, say) is copied
// a few times, not once per piece. Exact where the pool hands every block to operator new, so
// that the address sanitizer sees every byte beyond.
std::size_t Room(std::size_t count) {
#ifdef VPOOL_PASS_THROUGH
  return count;
#else
  using namespace vpool::internal;
  if (count <= vpool::kLargestPooled) return ClassOf(count) * kGranule;
  const std::size_t step = std::bit_floor(count) / 8;
  return (count + step - 1) / step * step;
#endif
}
}  // namespace

MkTextChars& MkTextChars::operator=(const MkTextChars& other) {
  if (this != &other) Assign(other.data(), other.size());
  return *this;
}

MkTextChars::MkTextChars(MkTextChars&& other) noexcept {
  std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
  other.m_bytes[kTag] = 0;
}

MkTextChars& MkTextChars::operator=(MkTextChars&& other) noexcept {
  if (this != &other) {
    Clear();
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    other.m_bytes[kTag] = 0;
  }
  return *this;
}

void MkTextChars::Clear() noexcept {
  if (OnHeap()) vpool::Free(HeapChars(), Room(HeapSize()));
  m_bytes[kTag] = 0;
}

char* MkTextChars::MakeRoom(std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("MkTextChars: text too long");
  if (count <= kInline) {
    Clear();
    m_bytes[kTag] = static_cast<char>(count);
    return m_bytes;
  }
  const auto stored = static_cast<std::uint32_t>(count);
  if (OnHeap() && Room(HeapSize()) == Room(count)) {
    std::memcpy(m_bytes + sizeof(char*), &stored, sizeof stored);
    return HeapChars();
  }
  char* block = static_cast<char*>(vpool::Allocate(Room(count)));
  Clear();
  std::memcpy(m_bytes, &block, sizeof block);
  std::memcpy(m_bytes + sizeof(char*), &stored, sizeof stored);
  m_bytes[kTag] = static_cast<char>(kOnHeap);
  return block;
}

void MkTextChars::Assign(const char* chars, std::size_t count) {
  char* room = MakeRoom(count);
  if (count) std::memcpy(room, chars, count);
}

char* MkTextChars::Resize(std::size_t count) {
  if (count == size()) return const_cast<char*>(data());
  std::string kept(data(), std::min(size(), count));
  char* room = MakeRoom(count);
  if (!kept.empty()) std::memcpy(room, kept.data(), kept.size());
  return room;
}

void MkTextChars::Replace(std::size_t start, std::size_t count, const char* chars, std::size_t added) {
  const std::size_t length = size();
  if (start > length) throw std::out_of_range("MkTextChars: replace beyond the end");
  if (count > length - start) count = length - start;
  const std::size_t total = length - count + added;
  const std::size_t tail = length - start - count;
  // Where the text keeps its holding the change is made in place: what follows the replaced
  // characters moves, the rest stays. Characters taken from the text itself are copied first.
  const bool inPlace = OnHeap() ? total > kInline && Room(total) == Room(length) : total <= kInline;
  const char* own = data();
  const auto from = reinterpret_cast<std::uintptr_t>(chars);
  const auto base = reinterpret_cast<std::uintptr_t>(own);
  const bool aliased = chars && from < base + length && from + added > base;
  if (inPlace && !aliased) {
    char* at = const_cast<char*>(own);
    if (tail) std::memmove(at + start + added, at + start + count, tail);
    if (added) std::memcpy(at + start, chars, added);
    if (OnHeap()) {
      const auto stored = static_cast<std::uint32_t>(total);
      std::memcpy(m_bytes + sizeof(char*), &stored, sizeof stored);
    } else {
      m_bytes[kTag] = static_cast<char>(total);
    }
    return;
  }
  std::string whole(data(), start);
  whole.append(chars, added);
  whole.append(data() + start + count, length - start - count);
  Assign(whole.data(), whole.size());
}
