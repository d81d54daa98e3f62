// One expansion of the entity stack of a parse: where the inserted text starts in the parse's
// buffer, how long it is now, how long the reference was that it replaced, and where its lines
// start. A node of a tree that mirrors the nesting of the expansions, from which every buffer
// position turns back into an offset, a line and a column of the entity's own text.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkRef.h"
#include "foundation/tree/MkNode.h"

class MkEntityMgr;
class MkHandle;
class MkIListExt;
class MkRef;
class MkTree;

// Positions are 1-based buffer positions. The entry owns its reference and its line starts; the
// node's level is the nesting level (1 for the main file). An entry never builds children from
// a definition: its children are the expansions made inside it, in buffer order.
class MkEntityEntry : public MkNode {
  VK_DECLARE_CLASS(MkEntityEntry)
 public:
  MkEntityEntry() = default;
  // Under `parent` (null for the main file) with the tree's next node id; the caller appends it
  // to the parent's children.
  MkEntityEntry(MkEntityEntry* parent, MkTree* tree, MkOwner<MkRef> reference, MkEntityMgr* manager,
                std::int32_t fileFlag, std::int32_t start, std::int32_t textLength,
                std::int32_t referenceLength);

  void Init() override;
  // Deletes the line starts and the reference; a file entry below the main file releases its
  // file reference (DeleteSelf) instead, so the reference leaves its file.
  void Destroy() override;

  std::int32_t GetStart() const { return m_start; }
  std::int32_t GetLength() const { return m_length; }
  std::int32_t GetInitialLength() const { return m_initialLength; }
  std::int32_t GetReferenceLength() const { return m_referenceLength; }
  // The reference that named the entity.
  MkRef* GetEntity() const { return m_reference.get(); }
  // The reference's name; null without one.
  MkHandle* GetEntityName() const;
  std::int32_t GetFileFlag() const { return m_fileFlag; }
  // Length minus reference length: how much longer the buffer became.
  std::int32_t GetSizeDelta() const { return m_length - m_referenceLength; }
  MkEntityEntry* ParentEntry() const;
  MkEntityEntry* ChildEntry(std::int32_t position);
  std::int32_t ChildEntryCount();

  // start <= position <= start + length.
  bool Contains(std::int32_t position) const { return m_start <= position && position <= m_start + m_length; }
  // start + length = position.
  bool EndsAt(std::int32_t position) const { return m_start + m_length == position; }
  // The end has not been handled yet and lies at the position.
  bool IsAtEnd(std::int32_t position) const { return !m_endSeen && EndsAt(position); }
  void AddLength(std::int32_t n) { m_length += n; }
  void MarkEnded() { m_endSeen = 1; }
  void ClearEnded() { m_endSeen = 0; }
  bool IsEnded() const { return m_endSeen != 0; }

  // The manager's read position becomes a line start unless it is not past the last one.
  void NoteLineStart();
  // Forgets the line starts after the position.
  void TrimLineStarts(std::int32_t position);
  // The recorded line starts, ascending; null before the first.
  MkIListExt* GetLineStarts() const { return m_lineStarts.get(); }

  // The position's offset in the entity's own text (0 at its start): nested expansions that
  // start at or before it are taken out.
  std::int32_t LocalOffset(std::int32_t position);
  // This entry's start as an offset in its parent's own text; 0 for the main file.
  std::int32_t LocalOffsetOfChild();
  // The size differences of the children that start in [from, to).
  std::int32_t NestedSizeBetween(std::int32_t from, std::int32_t to);
  // Line (from 1) and column (from 0) of the position in the entity's own text.
  std::pair<std::int32_t, std::int32_t> LineAndColumn(std::int32_t position);

 private:
  std::int32_t m_start = 0;
  std::int32_t m_initialLength = 0;
  std::int32_t m_length = 0;
  std::int32_t m_referenceLength = 0;
  MkOwner<MkRef> m_reference;
  std::int32_t m_fileFlag = 0;
  MkOwner<MkIListExt, MkEnd::WithObjects> m_lineStarts;
  MkEntityMgr* m_manager = nullptr;
  std::int32_t m_endSeen = 0;
};
