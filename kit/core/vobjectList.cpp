/*
 * Stores object pointers in three slots inside the list, then in a pool block once more room is
 * needed. The top bit of m_count tells which storage is live, so the count is masked on reading
 * and the bit is carried through each change. Insertions reach Resize through Grow, which moves
 * the pointers; Release gives the block back and returns to the inline slots.
 */
#include "kit/core/vobjectList.h"

#include <algorithm>
#include <cstring>

#include "kit/core/vexception.h"

// The class record by hand: the destructor also gives back the block of a list that was never
// initialised, whose Destroy does not run.
vclass vobjectList::s_classRecord{"vobjectList", sizeof(vobjectList), vfactoryFor<vobjectList>(),
                                  &vinstance::s_classRecord};
static vclassRegistrar s_registrar_vobjectList{&vobjectList::s_classRecord};
vobjectList::~vobjectList() {
  vinstance::DestroyIfInitialised();
  // Harmless after a Destroy that already released: the heap bit is then clear.
  Release();
}

vobjectList::vobjectList(const vobjectList& other) : vinstance(other) { *this = other; }

vobjectList& vobjectList::operator=(const vobjectList& other) {
  if (this == &other) return *this;
  vinstance::operator=(other);
  const std::size_t count = other.GetObjectCount();
  // Zero the count but keep the heap bit: Resize then copies no old pointers, and Capacity still
  // reads the right union member.
  m_count &= kOnHeap;
  if (count > Capacity()) Resize(count);
  if (count) std::memcpy(Slots(), other.Slots(), count * sizeof(vinstance*));
  m_count = (m_count & kOnHeap) | static_cast<std::uint32_t>(count);
  return *this;
}

void vobjectList::Init() {
  vinstance::Init();
  // Empties the list but keeps a block it already has.
  m_count &= kOnHeap;
}

void vobjectList::Destroy() {
  Release();
  vinstance::Destroy();
}

void vobjectList::Release() noexcept {
  if (OnHeap()) vpool::Free(m_room.block.objects, m_room.block.capacity * sizeof(vinstance*));
  m_count = 0;
  m_room = Room{};
}

// A full inline list gets a block of 4, then 8, then 16.
void vobjectList::Grow(std::size_t count) {
  // Powers of two from four: each block fills a size of the pool's.
  Resize(std::max(count, OnHeap() ? 2 * Capacity() : std::size_t{4}));
}

void vobjectList::Resize(std::size_t count) {
  // Only ever larger: a list keeps its room, as it did when it held more.
  if (count <= Capacity()) return;
  // A count this large would run into the heap bit.
  if (count >= kOnHeap) vraise("vobjectList - too many objects");
  const std::size_t held = GetObjectCount();
  auto* objects = static_cast<vinstance**>(vpool::Allocate(count * sizeof(vinstance*)));
  // Must come before the block fields are written, since they share the union with the inline
  // slots.
  if (held) std::memcpy(objects, Slots(), held * sizeof(vinstance*));
  if (OnHeap()) vpool::Free(m_room.block.objects, m_room.block.capacity * sizeof(vinstance*));
  m_room.block.objects = objects;
  m_room.block.capacity = static_cast<std::uint32_t>(count);
  m_count = static_cast<std::uint32_t>(held) | kOnHeap;
}

void vobjectList::InsertObjectAt(std::ptrdiff_t index, vinstance* object) {
  const auto count = static_cast<std::ptrdiff_t>(GetObjectCount());
  if (index < 0 || index > count) vraise("vobjectList::InsertObjectAt - index out of range");
  // Grow first, as it may move the array that Slots points to.
  if (static_cast<std::size_t>(count) == Capacity()) Grow(static_cast<std::size_t>(count) + 1);
  vinstance** slots = Slots();
  std::memmove(slots + index + 1, slots + index, static_cast<std::size_t>(count - index) * sizeof(vinstance*));
  slots[index] = object;
  ++m_count;
}

void vobjectList::RemoveObjectAt(std::ptrdiff_t index) {
  const auto count = static_cast<std::ptrdiff_t>(GetObjectCount());
  if (index < 0 || index >= count) vraise("vobjectList::RemoveObjectAt - index out of range");
  vinstance** slots = Slots();
  std::memmove(slots + index, slots + index + 1, static_cast<std::size_t>(count - index - 1) * sizeof(vinstance*));
  // The count is at least 1 here, so the decrement cannot borrow from the heap bit.
  --m_count;
}

std::ptrdiff_t vobjectList::FindObject(const vinstance* object) const {
  vinstance* const* begin = ArrayBegin();
  vinstance* const* end = ArrayEnd();
  vinstance* const* it = std::find(begin, end, object);
  return it == end ? -1 : it - begin;
}
