/*
 * Walks an ordered list by remembering the current entry, not its index. Each sibling step looks
 * the entry's position up again, so the list may change between steps. Without a list the count is
 * 0 and the steps find nothing.
 */
#include "parser/MkSloth.h"

#include "foundation/base/MkListExt.h"

VK_DEFINE_CLASS(MkSloth, MkRodent)

MkSloth::MkSloth(MkListExt* list) : MkRodent(nullptr, kKind), m_list(list) {
  m_current = Count() > 0 ? m_list->At(1) : nullptr;
}

void MkSloth::Destroy() {
  m_list = nullptr;
  MkRodent::Destroy();
}

std::int32_t MkSloth::Count() const {
  return m_list ? m_list->Count() : 0;
}

std::int32_t MkSloth::CurrentIndex() const {
  return m_list && m_current ? m_list->IndexOf(m_current) : 0;
}

std::int32_t MkSloth::NextSibling() {
  const std::int32_t index = CurrentIndex();
  // In a list of three, position 3 stops here. Position 0, an entry no longer in the list, goes on
  // to entry 1.
  if (index >= Count()) return 0;
  m_current = m_list->At(index + 1);
  return 1;
}

std::int32_t MkSloth::PreviousSibling() {
  const std::int32_t index = CurrentIndex();
  if (index <= 1) return 0;
  m_current = m_list->At(index - 1);
  return 1;
}

std::int32_t MkSloth::FirstSibling() {
  m_current = Count() > 0 ? m_list->At(1) : nullptr;
  return 1;
}

std::int32_t MkSloth::LastSibling() {
  m_current = Count() > 0 ? m_list->At(Count()) : nullptr;
  return 1;
}

vinstance* MkSloth::StepPast(vinstance* entry, std::int32_t forward) {
  // A walker that has already moved off the entry is left where it is.
  if (m_current != entry) return nullptr;
  return forward ? NextSiblingGet() : PreviousSiblingGet();
}
