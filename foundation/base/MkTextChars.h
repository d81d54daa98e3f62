// The characters of a text that is not shown, in 16 bytes: up to 15 in place, more in one block
// of the pool. A large document holds hundreds of thousands of such texts, and a string of the
// standard library takes twice the room in each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class MkTextChars {
 public:
  MkTextChars() noexcept { m_bytes[kTag] = 0; }
  MkTextChars(const MkTextChars& other) : MkTextChars() { Assign(other.data(), other.size()); }
  MkTextChars& operator=(const MkTextChars& other);
  MkTextChars(MkTextChars&& other) noexcept;
  MkTextChars& operator=(MkTextChars&& other) noexcept;
  ~MkTextChars() { Clear(); }

  const char* data() const { return OnHeap() ? HeapChars() : m_bytes; }
  std::size_t size() const { return OnHeap() ? HeapSize() : static_cast<unsigned char>(m_bytes[kTag]); }
  bool empty() const { return size() == 0; }
  std::string_view View() const { return {data(), size()}; }

  void Clear() noexcept;
  // `chars` must not point into this text.
  void Assign(const char* chars, std::size_t count);
  void Replace(std::size_t start, std::size_t count, const char* chars, std::size_t added);
  // The text becomes `count` bytes whose values the caller then writes.
  char* Resize(std::size_t count);

 private:
  static constexpr std::size_t kInline = 15;
  static constexpr std::size_t kTag = 15;
  // The tag byte of a text on the heap; in place it holds the count.
  static constexpr unsigned char kOnHeap = 0xFF;

  bool OnHeap() const { return static_cast<unsigned char>(m_bytes[kTag]) == kOnHeap; }
  char* HeapChars() const {
    char* chars;
    std::memcpy(&chars, m_bytes, sizeof chars);
    return chars;
  }
  std::uint32_t HeapSize() const {
    std::uint32_t count;
    std::memcpy(&count, m_bytes + sizeof(char*), sizeof count);
    return count;
  }
  // Room for `count` characters in place or in a new block, with the count set; what was there
  // is not kept.
  char* MakeRoom(std::size_t count);

  // Heap: the block's address, then its 32-bit count; the tag byte last either way.
  alignas(char*) char m_bytes[16];
};
static_assert(sizeof(MkTextChars) == 16);
