// The attribute values an element unit starts with when its tag leaves every attribute out,
// held once for all the units of one element. A large document holds hundreds of thousands of
// element units, most of which specify nothing: each reads the one list until it is changed,
// and then gets a list of its own.
#pragma once

#include <cstdint>

#include "foundation/base/MkList.h"
#include "foundation/base/MkOwner.h"

// Owns its list and the instances (MkAttInst) in it, which are marked shared and are never
// changed. Each holder of a use lets go with LetGo; the last one deletes the list.
class MkSharedAttList {
 public:
  // Takes the list over; no use held yet. Every instance in it is marked shared.
  static MkSharedAttList* Make(MkOwner<MkList, MkEnd::WithObjects> list);
  static void TakeUse(MkSharedAttList* shared) {
    if (shared) ++shared->m_uses;
  }
  static void LetGo(MkSharedAttList* shared);

  // To read only.
  MkList* List() const { return m_list.get(); }
  // A list of new instances with the same indexes, states and (shared) value texts. The
  // caller owns it.
  MkOwner<MkList, MkEnd::WithObjects> Copy() const;
  // A new list of the instances themselves, which stay this list's: its holder keeps a use
  // while the list holds any of them, and takes them out before the list deletes what it holds.
  MkOwner<MkList, MkEnd::WithObjects> Borrow() const;

 private:
  explicit MkSharedAttList(MkOwner<MkList, MkEnd::WithObjects> list);
  ~MkSharedAttList() = default;

  MkOwner<MkList, MkEnd::WithObjects> m_list;
  std::int32_t m_uses = 0;
};
