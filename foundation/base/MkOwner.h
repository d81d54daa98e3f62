// Owners of the system's objects. `MkOwner<T>` is a std::unique_ptr whose deleter ends the
// object's life the way the object's family does; `MkMake<T>` makes an object, runs its Init and
// hands back its owner. A raw pointer to a system object never owns it: where ownership passes
// with a call, the parameter is an owner, and a caller keeps nothing it moved away.
//
// The families and their ends (each family's root class names its end as `MkLifeEnd`; the
// nearest base's holds, so an owner of any class ends it as its family does):
//   every other object        delete (its destructor runs the most derived Destroy)
//   tree nodes (MkData)       DeleteTree(0): the node with its subtree
//   controls (MkVControl)     DeleteSelf: the controls it owns first, then itself, detached
//   files (MkMultiFile)       DestroySelf: its client documents, then itself
// An owner that must end its object otherwise names the end: `MkOwner<MkIList, MkEnd::WithObjects>`
// is a keyed list that owns the objects of its entries.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace MkEnd {

struct Delete {
  template <class T>
  void operator()(T* object) const noexcept {
    // Deleting an incomplete type skips its destructor: where an owner ends, its class is known.
    static_assert(sizeof(T) > 0, "an owner ends only an object whose class is complete");
    delete object;
  }
};

struct DeleteTree {
  template <class T>
  void operator()(T* object) const noexcept {
    object->DeleteTree(0);
  }
};

struct DeleteSelf {
  template <class T>
  void operator()(T* object) const noexcept {
    object->DeleteSelf();
  }
};

struct DestroySelf {
  template <class T>
  void operator()(T* object) const noexcept {
    object->DestroySelf();
  }
};

// A list with the objects it holds: each list class names how (`EndWithObjects`).
struct WithObjects {
  template <class T>
  void operator()(T* list) const noexcept {
    T::EndWithObjects(list);
  }
};

// The end a class's family gives it.
template <class T>
struct EndOf {
  using Type = Delete;
};
template <class T>
  requires requires { typename T::MkLifeEnd; }
struct EndOf<T> {
  using Type = typename T::MkLifeEnd;
};

// The end of T's family. An owner passes to an owner of a base class only within one family: an
// owner of a control handed on as an owner of a manager would be deleted, not DeleteSelf'd.
template <class T>
struct Family {
  Family() = default;
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Family(const Family<U>&) noexcept {  // NOLINT: converts as the owners do
    static_assert(std::is_same_v<typename EndOf<U>::Type, typename EndOf<T>::Type>,
                  "an owner passes to a base of another family only with its end named");
  }
  void operator()(T* object) const noexcept { typename EndOf<T>::Type{}(object); }
};

}  // namespace MkEnd

template <class T, class End = MkEnd::Family<T>>
using MkOwner = std::unique_ptr<T, End>;

// Makes a T from the arguments and runs its Init, unless its constructor did.
template <class T, class End = MkEnd::Family<T>, class... Args>
MkOwner<T, End> MkMake(Args&&... args) {
  MkOwner<T, End> owner(new T(std::forward<Args>(args)...));
  if (!owner->IsInitialised()) owner->Init();
  return owner;
}

// Takes over an object made elsewhere (the factory, a Clone): the caller's pointer no longer owns.
template <class T, class End = MkEnd::Family<T>>
MkOwner<T, End> MkAdopt(T* object) {
  return MkOwner<T, End>(object);
}
