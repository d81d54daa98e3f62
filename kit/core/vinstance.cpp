#include "kit/core/vinstance.h"

#include <cstdlib>

#include "kit/core/vexception.h"
#include "kit/core/vpool.h"
#include "kit/core/vsentinel.h"

vclass vinstance::s_classRecord{"vinstance", sizeof(vinstance), nullptr, nullptr};
static vclassRegistrar s_registrar_vinstance{&vinstance::s_classRecord};

namespace {
// The last block the kit's operator new handed out; the constructor that
// runs in it marks the object as a heap object.
thread_local void* t_lastAllocation = nullptr;
}  // namespace

void* vinstance::operator new(std::size_t size) {
  void* p = vpool::Allocate(size);
  t_lastAllocation = p;
  return p;
}

void* vinstance::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = vpool::TryAllocate(size);
  t_lastAllocation = p;
  return p;
}

void vinstance::operator delete(void* p, std::size_t size) noexcept { vpool::Free(p, size); }

vinstance::vinstance() {
  if (t_lastAllocation == static_cast<void*>(this)) {
    m_flags |= kHeap;
    t_lastAllocation = nullptr;
  }
}

vinstance::vinstance(const vinstance&) : vinstance() {}

vinstance::~vinstance() { DestroyIfInitialised(); }

bool vinstance::IsKindOf(const vclass* record) const { return vinstanceIsKindOf(this, record); }

void vinstance::Init() {
  if (IsInitialised()) throw vargumentError(kMkUnset, "vinstance::Init - already initialised");
  m_flags |= kInitialised;
}

void vinstance::Destroy() {
  if (!IsInitialised()) throw vargumentError(kMkUnset, "vinstance::Destroy - not initialised");
  m_flags &= ~kInitialised;
}

void vinstance::DestroyIfInitialised() noexcept {
  if (!IsInitialised()) return;
  try {
    Destroy();
  } catch (...) {
    // A destructor must not throw; the object is going away regardless.
  }
  m_flags &= ~kInitialised;
}
