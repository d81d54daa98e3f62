#include "dtd/MkEntityEntry.h"

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/document/MkRef.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkEntityEntry, MkNode)

MkEntityEntry::MkEntityEntry(MkEntityEntry* parent, MkTree* tree, MkOwner<MkRef> reference,
                             MkEntityMgr* manager, std::int32_t fileFlag, std::int32_t start,
                             std::int32_t textLength, std::int32_t referenceLength)
    : MkNode(parent ? parent->GetLevel() + 1 : 1, kMkUnset, kMkUnset, nullptr, parent, tree) {
  // An entry's children are the expansions made inside it: nothing to build from a definition.
  m_expanded = 1;
  m_start = start;
  m_initialLength = textLength;
  m_length = textLength;
  m_referenceLength = referenceLength;
  m_reference = std::move(reference);
  m_fileFlag = fileFlag;
  m_manager = manager;
}

void MkEntityEntry::Init() {
  MkNode::Init();
  m_expanded = 1;
  m_start = 0;
  m_initialLength = 0;
  m_length = 0;
  m_referenceLength = 0;
  m_reference = nullptr;
  m_fileFlag = 0;
  m_lineStarts = nullptr;
  m_manager = nullptr;
  m_endSeen = 0;
}

void MkEntityEntry::Destroy() {
  m_lineStarts.reset();
  MkOwner<MkRef> reference = std::move(m_reference);
  // A file's reference leaves its file as it goes.
  if (reference && m_fileFlag && GetParent()) reference.release()->DeleteSelf();
  reference.reset();
  MkNode::Destroy();
}

MkHandle* MkEntityEntry::GetEntityName() const {
  return m_reference ? vcast<MkHandle>(m_reference->GetEntityName()) : nullptr;
}

MkEntityEntry* MkEntityEntry::ParentEntry() const {
  return vcast<MkEntityEntry>(const_cast<MkEntityEntry*>(this)->GetParent());
}

MkEntityEntry* MkEntityEntry::ChildEntry(std::int32_t position) {
  return vcast<MkEntityEntry>(BuiltChildAt(position));
}

std::int32_t MkEntityEntry::ChildEntryCount() {
  return BuiltChildCount();
}

void MkEntityEntry::NoteLineStart() {
  if (!m_manager) return;
  std::int32_t position = m_manager->GetPosition();
  if (!m_lineStarts) {
    m_lineStarts = MkMake<MkIListExt, MkEnd::WithObjects>();
  }
  // A line read again after backing up is not recorded twice.
  if (m_lineStarts->Count() == 0 || m_lineStarts->LastNumber() < position)
    m_lineStarts->AppendNumber(position);
}

void MkEntityEntry::TrimLineStarts(std::int32_t position) {
  if (!m_lineStarts) return;
  while (m_lineStarts->Count() > 0 && m_lineStarts->LastNumber() > position)
    m_lineStarts->DeleteAt(m_lineStarts->Count());
}

std::int32_t MkEntityEntry::NestedSizeBetween(std::int32_t from, std::int32_t to) {
  std::int32_t sum = 0;
  for (std::int32_t p = 1, n = ChildEntryCount(); p <= n; ++p) {
    MkEntityEntry* child = ChildEntry(p);
    if (!child) continue;
    if (child->m_start >= to) break;
    if (child->m_start >= from) sum += child->GetSizeDelta();
  }
  return sum;
}

std::int32_t MkEntityEntry::LocalOffset(std::int32_t position) {
  std::int32_t offset = position - m_start;
  for (std::int32_t p = 1, n = ChildEntryCount(); p <= n; ++p) {
    MkEntityEntry* child = ChildEntry(p);
    if (child && child->m_start <= position) offset -= child->GetSizeDelta();
  }
  return offset;
}

std::int32_t MkEntityEntry::LocalOffsetOfChild() {
  MkEntityEntry* parent = ParentEntry();
  if (!parent) return 0;
  std::int32_t offset = m_start - parent->m_start;
  for (std::int32_t p = 1, n = parent->ChildEntryCount(); p <= n; ++p) {
    MkEntityEntry* sibling = parent->ChildEntry(p);
    if (sibling == this) break;
    if (sibling) offset -= sibling->GetSizeDelta();
  }
  return offset;
}

std::pair<std::int32_t, std::int32_t> MkEntityEntry::LineAndColumn(std::int32_t position) {
  std::int32_t k = 0;
  std::int32_t lineStart = m_start;
  for (std::int32_t p = 1, n = m_lineStarts ? m_lineStarts->Count() : 0; p <= n; ++p) {
    std::int32_t at = m_lineStarts->NumberAt(p);
    if (at > position) break;
    k = p;
    lineStart = at;
  }
  return {k + 1, position - lineStart - NestedSizeBetween(lineStart, position)};
}
