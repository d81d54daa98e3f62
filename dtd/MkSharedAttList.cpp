/*
 * Keeps one attribute list for many holders by counting uses. Make marks the instances and starts
 * with no uses; holders then pair TakeUse with LetGo. A holder that wants to change values gets
 * instances of its own from Copy, while Borrow only lists the shared ones again.
 */
#include "dtd/MkSharedAttList.h"

#include <utility>

#include "dtd/MkAttInst.h"
#include "kit/core/vassert.h"

MkSharedAttList::MkSharedAttList(MkOwner<MkList, MkEnd::WithObjects> list) : m_list(std::move(list)) {}

MkSharedAttList* MkSharedAttList::Make(MkOwner<MkList, MkEnd::WithObjects> list) {
  const std::int32_t count = list ? list->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (auto* instance = vcast<MkAttInst>(list->GetAt(p))) instance->MarkShared();
  return new MkSharedAttList(std::move(list));
}

void MkSharedAttList::LetGo(MkSharedAttList* shared) {
  if (!shared) return;
  VAREK_ASSERT(shared->m_uses > 0);
  // A list fresh from Make has zero uses, so LetGo is valid only after a matching TakeUse.
  if (--shared->m_uses == 0) delete shared;
}

MkOwner<MkList, MkEnd::WithObjects> MkSharedAttList::Copy() const {
  const std::int32_t count = m_list ? m_list->Count() : 0;
  auto copy = MkMake<MkList, MkEnd::WithObjects>();
  copy->ReserveRows(count);
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* instance = vcast<MkAttInst>(m_list->GetAt(p));
    // Null stands in for an object that is not an MkAttInst, one append per source position.
    copy->Append(instance ? MkAttInst::SharingValue(instance->GetIndex(), instance->GetValue(), instance->GetState())
                          : nullptr);
  }
  return copy;
}

MkOwner<MkList, MkEnd::WithObjects> MkSharedAttList::Borrow() const {
  const std::int32_t count = m_list ? m_list->Count() : 0;
  auto borrowed = MkMake<MkList, MkEnd::WithObjects>();
  borrowed->ReserveRows(count);
  for (std::int32_t p = 1; p <= count; ++p) borrowed->Append(m_list->GetAt(p));
  return borrowed;
}
