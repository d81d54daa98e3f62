// One undo record: what a recordable edit command did and where, kept by the edit manager as its
// one last record and, on Undo, posted so that its delivery issues the inverse command.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkData.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkObject.h"
#include "foundation/base/MkOwner.h"

class MkDataDSU;
class MkEditMgrVCtrl;
class MkFileRef;

// The record owns the unit and the reference it keeps until the re-insert of an undo takes them
// back into the tree (TakeKeptUnit, TakeKeptRef): a record that goes, replaced, dropped or never
// delivered, deletes what it still keeps and nothing else. The other pointers are the tree's, and
// a later edit may delete what they name (the clean-up of empty children after a cut): each is
// watched, and one whose unit went reads as null.
class MkEditCommand : public MkObject {
  VK_DECLARE_CLASS(MkEditCommand)
 public:
  static constexpr std::int32_t kItemCodeUnset = 777;

  MkEditCommand() = default;
  MkEditCommand(std::int32_t command, MkEditMgrVCtrl* target);
  void Init() override;

  // Posts the record to its target's queue. On delivery it reverts, unless the target's tree
  // changed since (`epoch` is the target's edit count at posting) or its position unit has left
  // the document: then it only goes. A target that goes first never sees it.
  static void Post(MkOwner<MkEditCommand> record, std::uint64_t epoch);
  // Revert inside a frame that stops whatever the inverse command raises.
  void Deliver();
  // The inverse command to the target: with the record as data for the re-inserts, else plain.
  void Revert();
  // The command that undoes `command`; 1000 when none does.
  static std::int32_t InverseOf(std::int32_t command);
  // Whether the inverse carries the record to its handler.
  static bool InverseTakesRecord(std::int32_t inverse);

  MkEditMgrVCtrl* GetTarget() const { return m_target; }
  std::int32_t GetCommandId() const { return m_commandId; }
  // The command whose bracket made the record: the one it stays pending for, whatever command
  // an operation records it as (a reference delete as 1973 or 1974).
  std::int32_t GetOpenedBy() const { return m_openedBy; }
  MkDataDSU* GetNewUnit() const { return m_newLife.IsGone() ? nullptr : m_newUnit; }
  MkDataDSU* GetKeptUnit() const { return m_keptUnit.get(); }
  std::int32_t GetItemCode() const { return m_itemCode; }
  MkSharedData* GetInsertedRef() const { return m_insertedRef; }
  MkSharedData* GetKeptRef() const { return m_keptRef.get(); }
  MkDataDSU* GetPosUnit() const { return m_posLife.IsGone() ? nullptr : m_posUnit; }
  MkDataDSU* GetPosItem() const { return m_posItemLife.IsGone() ? nullptr : m_posItem; }
  std::int32_t GetPosOffset() const { return m_posOffset; }
  MkFileRef* GetPosFileRef() const { return m_posFileRef; }
  bool IsReverted() const { return m_reverted; }
  // Whether a unit the record names has been deleted since: Undo can no longer find its place.
  bool NamesUnitGone() const;

  void SetCommandId(std::int32_t command) { m_commandId = command; }
  void SetNewUnit(MkDataDSU* unit);
  void SetKeptUnit(MkOwner<MkDataDSU> unit);
  void SetItemCode(std::int32_t code) { m_itemCode = code; }
  void SetInsertedRef(MkSharedData* reference) { m_insertedRef = reference; }
  void SetKeptRef(MkOwner<MkSharedData> reference);
  void SetPosUnit(MkDataDSU* unit);
  void SetPosItem(MkDataDSU* item);
  void SetPosOffset(std::int32_t offset) { m_posOffset = offset; }
  void SetPosFileRef(MkFileRef* fileRef) { m_posFileRef = fileRef; }
  void SetPosition(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset, MkFileRef* fileRef);
  // The re-insert that reverted the record puts the kept unit (reference) back into the tree:
  // from then on it is the tree's.
  MkDataDSU* TakeKeptUnit() { return m_keptUnit.release(); }
  MkSharedData* TakeKeptRef() { return m_keptRef.release(); }

  // A record of an edit that has no inverse command keeps the position unit's children as they
  // were (units out of the tree, which the record owns), and where in them the position was: the
  // child indexes from the position unit down and the caret offset there (-1 for none). Undo
  // puts them back in place of the children standing there then (1981), whose own record keeps
  // those in turn, so Undo again redoes.
  void SetKeptChildren(MkDataDSU* parent, std::vector<MkOwner<MkDataDSU>> children, std::vector<std::int32_t> path,
                       std::int32_t offset);
  bool KeepsChildren() const { return m_keepsChildren; }
  MkDataDSU* GetKeptParent() const { return m_keptParentLife.IsGone() ? nullptr : m_keptParent; }
  std::vector<MkOwner<MkDataDSU>> TakeKeptChildren();
  const std::vector<std::int32_t>& GetKeptPath() const { return m_keptPath; }
  std::int32_t GetKeptOffset() const { return m_keptOffset; }

 private:
  MkEditMgrVCtrl* m_target = nullptr;
  std::int32_t m_commandId = 1000;
  std::int32_t m_openedBy = 1000;
  MkDataDSU* m_newUnit = nullptr;
  MkLifeWatch m_newLife;
  MkOwner<MkDataDSU> m_keptUnit;
  std::int32_t m_itemCode = kItemCodeUnset;
  MkSharedData* m_insertedRef = nullptr;
  MkOwner<MkSharedData> m_keptRef;
  MkDataDSU* m_posUnit = nullptr;
  MkLifeWatch m_posLife;
  MkDataDSU* m_posItem = nullptr;
  MkLifeWatch m_posItemLife;
  std::int32_t m_posOffset = -1;
  MkFileRef* m_posFileRef = nullptr;
  bool m_reverted = false;
  bool m_keepsChildren = false;
  MkDataDSU* m_keptParent = nullptr;
  MkLifeWatch m_keptParentLife;
  std::vector<MkOwner<MkDataDSU>> m_keptChildren;
  std::vector<std::int32_t> m_keptPath;
  std::int32_t m_keptOffset = -1;
};
