// The kit's object list: a growable array of object pointers with insertion
// and removal by array index, a pointer search and direct array access.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/core/vinstance.h"
#include "kit/core/vpool.h"

class vobjectList : public vinstance {
  VK_DECLARE_CLASS(vobjectList)
 public:
  vobjectList() = default;
  vobjectList(const vobjectList& other);
  vobjectList& operator=(const vobjectList& other);

  void Init() override;
  // Drops the array; the objects are not the list's.
  void Destroy() override;

  // Raise the kit's argument error for an index outside 0..size
  // (insertion) or 0..size-1 (removal).
  void InsertObjectAt(std::ptrdiff_t index, vinstance* object);
  void AppendObject(vinstance* object) {
    const std::size_t count = GetObjectCount();
    if (count == Capacity()) Grow(count + 1);
    Slots()[count] = object;
    ++m_count;
  }
  void RemoveObjectAt(std::ptrdiff_t index);
  // The array index of the first slot holding the pointer, or -1.
  std::ptrdiff_t FindObject(const vinstance* object) const;

  std::size_t GetObjectCount() const { return m_count & ~kOnHeap; }
  // Room for `count` objects in all, so that filling a list of known size grows it once.
  void ReserveObjects(std::size_t count) {
    if (count > Capacity()) Resize(count);
  }
  // Valid until the next insertion or removal.
  vinstance* const* ArrayBegin() const { return Slots(); }
  vinstance* const* ArrayEnd() const { return Slots() + GetObjectCount(); }

 private:
  // Up to kInline objects stand in the list itself: most lists of a document's units hold
  // one to three (an inline element's text, a group's element), and a block of their own
  // would cost more than the list. The count takes the padding after the kit's fields.
  static constexpr std::uint32_t kOnHeap = 0x80000000u;
  static constexpr std::size_t kInline = 3;
  struct Block {
    vinstance** objects;
    std::uint32_t capacity;
  };
  bool OnHeap() const { return (m_count & kOnHeap) != 0; }
  std::size_t Capacity() const { return OnHeap() ? m_room.block.capacity : kInline; }
  vinstance** Slots() { return OnHeap() ? m_room.block.objects : m_room.inlined; }
  vinstance* const* Slots() const { return OnHeap() ? m_room.block.objects : m_room.inlined; }
  // Room for at least `count`: four past the own room, then twice what there is, or more.
  void Grow(std::size_t count);
  // Room for exactly `count` where that is more than there is.
  void Resize(std::size_t count);
  // No objects, and no block.
  void Release() noexcept;

  std::uint32_t m_count = 0;  // with kOnHeap while the objects are in a block of their own
  union Room {
    Block block;
    vinstance* inlined[kInline];
  } m_room{};
};
