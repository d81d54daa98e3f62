/*
 * Grows the grammar's table one element at a time: GetClause scans for a clause and, on a miss,
 * has NewClause create it. Ids come from the number of filled entries and AddElement stores by id,
 * so id, position and count stay in step and a lookup by id is a plain index.
 */
#include "syntax/MkSyntaxElementSet.h"

#include <string>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "kit/core/vassert.h"
#include "syntax/MkSyntaxElement.h"

VK_DEFINE_CLASS(MkSyntaxElementSet, MkElementSet)

static MkClassIdRegistrar s_idSyntaxElementSet{MkClassId::kSyntaxElementSet,
                                               &MkMakeObject<MkSyntaxElementSet>};

void MkSyntaxElementSet::Init() {
  MkSharedData::Init();
  m_nextId = kFirstId;
  m_elements = nullptr;
  m_filled = 0;
}

void MkSyntaxElementSet::Destroy() {
  for (MkOwner<MkSyntaxElement>& element : m_table) element.reset();
  m_filled = 0;
  MkElementSet::Destroy();
}

std::int16_t MkSyntaxElementSet::GetClassId() const {
  return MkClassId::kSyntaxElementSet;
}

MkElement* MkSyntaxElementSet::ElementById(std::int32_t id) {
  if (id < kFirstId || id > kLastId) return nullptr;
  return m_table[id - kFirstId].get();
}

MkElement* MkSyntaxElementSet::NewGroupElement() {
  return NewAnonymousElement();
}

MkElement* MkSyntaxElementSet::MakeElement(MkHandle* name, std::int32_t id) {
  return new MkSyntaxElement(id, name);
}

std::int32_t MkSyntaxElementSet::AddElement(MkElement* element) {
  auto* clause = vcast<MkSyntaxElement>(element);
  if (!clause) return 0;
  const std::int32_t id = clause->GetElementId();
  // A refusal comes before MkAdopt, so the set has not taken the element over.
  if (id < kFirstId || id > kLastId || m_table[id - kFirstId]) return 0;
  // GetClause stops at the first empty entry.
  VAREK_ASSERT(id == kFirstId || m_table[id - kFirstId - 1]);
  m_table[id - kFirstId] = MkAdopt(clause);
  ++m_filled;
  return 1;
}

std::int32_t MkSyntaxElementSet::NextId() {
  // With 3 entries filled this returns 1003 and leaves the counter at 1004; with all 700 filled it
  // returns 1700, which AddElement refuses.
  m_nextId = kFirstId + m_filled + 1;
  return kFirstId + m_filled;
}

MkSyntaxElement* MkSyntaxElementSet::GetClause(std::int16_t clauseId) {
  for (const MkOwner<MkSyntaxElement>& element : m_table) {
    if (!element) break;
    // Group elements sit in this table too and share clause id 1001, so a request for 1001 would
    // return a group.
    if (element->GetClauseId() == clauseId) return element.get();
  }
  return NewClause(clauseId);
}

MkSyntaxElement* MkSyntaxElementSet::NewClause(std::int16_t clauseId) {
  auto* element = static_cast<MkSyntaxElement*>(NewNamedElement(new MkHandle(std::to_string(clauseId))));
  if (element) element->SetClauseId(clauseId);
  return element;
}
