#include "foundation/base/MkTextChars.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "kit/core/vpool.h"

namespace {
// The bytes the pool gives a block asked of `count` bytes: a block serves, and is given back by,
// any count with the same room. Exact where the pool hands every block to operator new, so that
// the address sanitizer sees every byte beyond.
std::size_t Room(std::size_t count) {
#ifdef VPOOL_PASS_THROUGH
  return count;
#else
  using namespace vpool::internal;
  return count > vpool::kLargestPooled ? count : ClassOf(count) * kGranule;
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
  if (OnHeap()) vpool::Free(HeapChars(), HeapSize());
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
  char* block = static_cast<char*>(vpool::Allocate(count));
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
  std::string whole(data(), start);
  whole.append(chars, added);
  whole.append(data() + start + count, length - start - count);
  Assign(whole.data(), whole.size());
}
