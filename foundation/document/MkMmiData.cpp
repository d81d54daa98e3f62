/*
 * Keeps, beside a first list, a parallel list of numbers, each a position from 1 in a second list
 * or 9999 for unassigned. The constructor clears the state, takes the lists and then sizes the
 * assignments to the first list. Assign records a choice and makes its entry current; CurrentItem
 * and CurrentValue turn that position back into entries.
 */
#include "foundation/document/MkMmiData.h"

#include "foundation/base/MkItem.h"

VK_DEFINE_CLASS(MkMmiData, MkSharedData)

MkMmiData::MkMmiData(MkIList* first, MkIList* second) {
  Init();
  m_first = first;
  m_second = second;
  ResetAssignments();
}

void MkMmiData::Init() {
  MkSharedData::Init();
  m_assignments.reset();
  m_current = 0;
  m_first = nullptr;
  m_second = nullptr;
}

void MkMmiData::Destroy() {
  m_assignments.reset();
  m_first = nullptr;
  m_second = nullptr;
  MkSharedData::Destroy();
}

void MkMmiData::Apply() {}

MkItem* MkMmiData::CurrentItem() {
  return m_first && m_current >= 1 && m_current <= m_first->Count() ? m_first->EntryAt(m_current) : nullptr;
}

MkItem* MkMmiData::CurrentValue() {
  // With value 9999 and a second list of 12 entries, the range check fails and the answer is null.
  const std::int32_t value = AssignmentAt(m_current);
  return m_second && value >= 1 && value <= m_second->Count() ? m_second->EntryAt(value) : nullptr;
}

std::int32_t MkMmiData::AssignmentAt(std::int32_t position) {
  if (!m_assignments || position < 1 || position > m_assignments->Count()) return 0;
  return m_assignments->NumberAt(position);
}

void MkMmiData::ResetAssignments() {
  m_assignments = MkMake<MkIList>();
  for (std::int32_t p = 1, n = m_first ? m_first->Count() : 0; p <= n; ++p) m_assignments->AppendNumber(kUnassigned);
}

void MkMmiData::Assign(std::int32_t position, std::int32_t value) {
  // The position becomes current even when it is out of range; CurrentItem then answers null.
  m_current = position;
  if (m_assignments && position >= 1 && position <= m_assignments->Count()) m_assignments->SetNumberAt(position, value);
}

void MkMmiData::SelectByNumber(std::int32_t number) {
  const std::int32_t position = m_first ? m_first->PositionOfNumber(number) : 0;
  if (position > 0) m_current = position;
}

void MkMmiData::AssignAndApply(std::int32_t position, std::int32_t value) {
  // Assign goes first, because an overriding Apply works on the current entry.
  Assign(position, value);
  Apply();
}
