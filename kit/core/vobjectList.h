// The kit's object list: a growable array of object pointers with insertion
// and removal by array index, a pointer search and direct array access.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/core/vinstance.h"
#include "kit/core/vpool.h"

class vobjectList : public vinstance {
  VK_DECLARE_CLASS(vobjectList)
 public:
  vobjectList() = default;

  void Init() override;
  // Drops the array; the objects are not the list's.
  void Destroy() override;

  // Raise the kit's argument error for an index outside 0..size
  // (insertion) or 0..size-1 (removal).
  void InsertObjectAt(std::ptrdiff_t index, vinstance* object);
  void AppendObject(vinstance* object) { m_objects.push_back(object); }
  void RemoveObjectAt(std::ptrdiff_t index);
  // The array index of the first slot holding the pointer, or -1.
  std::ptrdiff_t FindObject(const vinstance* object) const;

  std::size_t GetObjectCount() const { return m_objects.size(); }
  // Room for `count` objects in all, so that filling a list of known size grows it once.
  void ReserveObjects(std::size_t count) { m_objects.reserve(count); }
  // Valid until the next insertion or removal.
  vinstance* const* ArrayBegin() const { return m_objects.data(); }
  vinstance* const* ArrayEnd() const { return m_objects.data() + m_objects.size(); }

 private:
  std::vector<vinstance*, vpool::Allocator<vinstance*>> m_objects;
};
