// The root of every kit and system object: the initialised and heap flags,
// Init and Destroy, and the class test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "kit/core/vclass.h"

class vinstance {
 public:
  static vclass s_classRecord;
  static const vclass* ClassRecord() { return &s_classRecord; }

  vinstance();
  vinstance(const vinstance&);
  vinstance& operator=(const vinstance&) { return *this; }
  virtual ~vinstance();

  // The class test: a walk up the parent records, allocation-free.
  virtual bool IsKindOf(const vclass* record) const;
  virtual const vclass* GetClassInfo() const { return &s_classRecord; }

  // Sets every field to its default. A second Init raises.
  virtual void Init();
  // Releases what the object owns. Without Init it raises.
  virtual void Destroy();

  bool IsInitialised() const { return (m_flags & kInitialised) != 0; }
  bool IsOnHeap() const { return (m_flags & kHeap) != 0; }

  // Made by the kit's allocation operator: marks heap objects. Their blocks come from the
  // kit's pool; deleting through any pointer is sound, as the destructor is virtual and so
  // hands back the size of the object's own class.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t size) noexcept;

 protected:
  // Called by each registered class's destructor: runs the Destroy of the
  // class being destroyed when the object is still initialised, so the most
  // derived Destroy runs once and the others are skipped.
  void DestroyIfInitialised() noexcept;

 private:
  static constexpr std::uint32_t kInitialised = 1;
  static constexpr std::uint32_t kHeap = 2;
  std::uint32_t m_flags = 0;
};

// Deletes an owned object when the pointer is set.
inline void vdelete(vinstance* object) { delete object; }

// The class test inline: reading a document makes one for each node it reads.
inline bool vinstanceIsKindOf(const vinstance* object, const vclass* record) {
  for (const vclass* r = object->GetClassInfo(); r; r = r->parent)
    if (r == record) return true;
  return false;
}

template <class T>
T* vcast(vinstance* object) {
  return object && vinstanceIsKindOf(object, T::ClassRecord()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* vcast(const vinstance* object) {
  return object && vinstanceIsKindOf(object, T::ClassRecord()) ? static_cast<const T*>(object) : nullptr;
}
