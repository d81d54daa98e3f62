// Class records and the class registry: every registered class has one static
// record, linked under its parent's and listed by name, so that objects can be
// made by record and tested with IsKindOf.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "kit/core/vname.h"

class vinstance;

using vfactory = vinstance* (*)();

// A static record per class. Records are compared by identity only. The
// constructor is constexpr so every record exists before any registrar runs,
// which is what lets a child register before its parent.
struct vclass {
  const char* name;
  std::size_t size;
  vfactory factory;
  const vclass* parent;
  // Links the registry keeps: the head of this class's subclasses and the
  // next sibling under the same parent.
  const vclass* firstChild = nullptr;
  const vclass* nextSibling = nullptr;
  bool registered = false;

  constexpr vclass(const char* n, std::size_t s, vfactory f, const vclass* p)
      : name(n), size(s), factory(f), parent(p) {}
  vclass(const vclass&) = delete;
  vclass& operator=(const vclass&) = delete;

  // The interned name; interned on registration.
  vname Name() const { return vnameIntern(name); }
  // True when this record is `other` or one of its descendants.
  bool Inherits(const vclass* other) const;
  // The direct subclasses registered so far, most recent first.
  std::vector<const vclass*> Children() const;
};

namespace vclassRegistry {
// Adds a record; a name that is already registered is not added again.
void Register(vclass* record);
// The record registered under `name`, or null.
const vclass* Find(std::string_view name);
// Every registered record, sorted by name.
std::vector<const vclass*> All();
// Factory then Init. Null when the class has no factory or allocation fails.
vinstance* Create(const vclass* record);
}  // namespace vclassRegistry

// Runs the registration of a record before main.
struct vclassRegistrar {
  explicit vclassRegistrar(vclass* record) { vclassRegistry::Register(record); }
};

template <class C>
constexpr vfactory vfactoryFor() {
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
    return []() -> vinstance* { return new (std::nothrow) C(); };
  } else {
    return nullptr;
  }
}

// In the class body: the class's record, its GetClassInfo and the destructor
// that runs the most derived Destroy of a still-initialised object. Cleanup
// belongs in Destroy, not in a destructor of one's own. The destructor is
// defined with the record, in the class's .cpp: a member that owns an object
// of a class the header only declares is then ended where that class is known.
#define VK_DECLARE_CLASS(C)                                         \
 public:                                                             \
  static vclass s_classRecord;                                       \
  static const vclass* ClassRecord() { return &s_classRecord; }      \
  const vclass* GetClassInfo() const override { return &s_classRecord; } \
  ~C() override;                                                     \
                                                                     \
 private:

// In the class's .cpp: the record, its registrar and the destructor.
#define VK_DEFINE_CLASS(C, P)                                                   \
  vclass C::s_classRecord{#C, sizeof(C), vfactoryFor<C>(), &P::s_classRecord}; \
  static vclassRegistrar s_registrar_##C{&C::s_classRecord};                   \
  C::~C() { vinstance::DestroyIfInitialised(); }
