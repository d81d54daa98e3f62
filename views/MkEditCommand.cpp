#include "views/MkEditCommand.h"

#include <memory>
#include <utility>

#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vevent.h"
#include "kit/core/vexception.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkEditCommand, MkObject)

namespace {

struct Inverse {
  std::int32_t command;
  std::int32_t inverse;
};

// Undo of a command of the left column issues the right one, itself recorded, so a second Undo
// redoes for the pairs that lead back.
constexpr Inverse kInverses[] = {
    {MkEditCmd::kFrRefInsert, MkEditCmd::kDeleteReference},
    {MkEditCmd::kFrRefInsertBefore, MkEditCmd::kDeleteReference},
    {MkEditCmd::kFrRefInsertAfter, MkEditCmd::kDeleteReference},
    {MkEditCmd::kShorthandInsert, MkEditCmd::kDeleteReference},
    {MkEditCmd::kShorthandInsert1944, MkEditCmd::kDeleteReference},
    {MkEditCmd::kSetTopLevel, MkEditCmd::kRestoreTopLevel},
    {MkEditCmd::kDeleteReference, MkEditCmd::kReinsertReference},
    {MkEditCmd::kDeleteUnit, MkEditCmd::kReinsertUnit},
    // A cut is undone from what its record kept, whatever the clipboard holds by then.
    {MkEditCmd::kCutUnit, MkEditCmd::kReinsertUnit},
    {MkEditCmd::kPasteUnit, MkEditCmd::kDeleteUnit},
    {MkEditCmd::kCutReference, MkEditCmd::kReinsertReference},
    {MkEditCmd::kPasteReference, MkEditCmd::kDeleteReference},
    {MkEditCmd::kReinsertReference, MkEditCmd::kDeleteReference},
    {MkEditCmd::kReinsertUnit, MkEditCmd::kDeleteUnit},
    {MkEditCmd::kDeleteReferenceAfter, MkEditCmd::kReinsertReference},
    {MkEditCmd::kDeleteReferenceBefore, MkEditCmd::kReinsertReferenceAfter},
    {15000, MkEditCmd::kDeleteUnit},
    {15250, MkEditCmd::kDeleteUnit},
    {15500, MkEditCmd::kDeleteUnit},
    {15750, MkEditCmd::kDeleteUnit},
};

// A unit taken out of the tree keeps its parent pointer: it is in the document only while every
// step up finds it among its parent's children.
bool InDocument(MkDataDSU* unit, MkDataDSU* root) {
  if (!unit || !root) return false;
  for (MkData* node = unit; node != root; node = node->GetParent()) {
    MkData* parent = node->GetParent();
    if (!parent || parent->IndexOfChild(node) == 0) return false;
  }
  return true;
}

}  // namespace

MkEditCommand::MkEditCommand(std::int32_t command, MkEditMgrVCtrl* target) {
  Init();
  m_target = target;
  m_commandId = command;
  m_openedBy = command;
}

void MkEditCommand::Init() {
  MkObject::Init();
  m_target = nullptr;
  m_commandId = MkEditCmd::kNoCommand;
  m_openedBy = MkEditCmd::kNoCommand;
  m_newUnit = nullptr;
  m_newLife = MkLifeWatch();
  m_keptUnit.reset();
  m_itemCode = kItemCodeUnset;
  m_insertedRef = nullptr;
  m_keptRef.reset();
  m_posUnit = nullptr;
  m_posLife = MkLifeWatch();
  m_posItem = nullptr;
  m_posItemLife = MkLifeWatch();
  m_posOffset = -1;
  m_posFileRef = nullptr;
  m_reverted = false;
  m_keepsChildren = false;
  m_keptParent = nullptr;
  m_keptParentLife = MkLifeWatch();
  m_keptChildren.clear();
  m_keptPath.clear();
  m_keptOffset = -1;
}

namespace {

MkLifeWatch WatchOf(const MkDataDSU* unit) { return unit ? unit->Watch() : MkLifeWatch(); }

}  // namespace

bool MkEditCommand::NamesUnitGone() const {
  return m_newLife.IsGone() || m_posLife.IsGone() || m_posItemLife.IsGone() || m_keptParentLife.IsGone();
}

void MkEditCommand::SetNewUnit(MkDataDSU* unit) {
  m_newUnit = unit;
  m_newLife = WatchOf(unit);
}

void MkEditCommand::SetPosUnit(MkDataDSU* unit) {
  m_posUnit = unit;
  m_posLife = WatchOf(unit);
}

void MkEditCommand::SetPosItem(MkDataDSU* item) {
  m_posItem = item;
  m_posItemLife = WatchOf(item);
}

void MkEditCommand::SetKeptUnit(MkOwner<MkDataDSU> unit) {
  m_keptUnit = std::move(unit);
}

void MkEditCommand::SetKeptChildren(MkDataDSU* parent, std::vector<MkOwner<MkDataDSU>> children,
                                    std::vector<std::int32_t> path, std::int32_t offset) {
  m_keepsChildren = true;
  m_keptParent = parent;
  m_keptParentLife = WatchOf(parent);
  m_keptChildren = std::move(children);
  m_keptPath = std::move(path);
  m_keptOffset = offset;
}

std::vector<MkOwner<MkDataDSU>> MkEditCommand::TakeKeptChildren() {
  std::vector<MkOwner<MkDataDSU>> taken = std::move(m_keptChildren);
  m_keptChildren.clear();
  return taken;
}

void MkEditCommand::SetKeptRef(MkOwner<MkSharedData> reference) {
  m_keptRef = std::move(reference);
}

void MkEditCommand::SetPosition(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset, MkFileRef* fileRef) {
  SetPosUnit(unit);
  SetPosItem(item);
  m_posOffset = offset;
  m_posFileRef = fileRef;
}

std::int32_t MkEditCommand::InverseOf(std::int32_t command) {
  for (const Inverse& row : kInverses)
    if (row.command == command) return row.inverse;
  return MkEditCmd::kNoCommand;
}

bool MkEditCommand::InverseTakesRecord(std::int32_t inverse) {
  return inverse == MkEditCmd::kReinsertReference || inverse == MkEditCmd::kReinsertUnit ||
         inverse == MkEditCmd::kRestoreTopLevel || inverse == MkEditCmd::kReinsertReferenceAfter ||
         inverse == MkEditCmd::kRestoreChildren;
}

void MkEditCommand::Post(MkOwner<MkEditCommand> record, std::uint64_t epoch) {
  MkEditMgrVCtrl* target = record ? record->m_target : nullptr;
  if (!target) return;  // the record goes here
  // The queue's callables are copied: the record is shared by the copies and ends with the last,
  // delivered or dropped alike.
  std::shared_ptr<MkEditCommand> held(record.release(), [](MkEditCommand* r) { delete r; });
  veventQueue::Main().Post(target->EventTarget(), [held, target, epoch] {
    // Anything that changed the tree since may have moved or freed what the record names.
    if (target->GetEditEpoch() != epoch || held->NamesUnitGone()) return;
    if (!InDocument(held->m_posUnit, target->GetRootUnit())) return;
    if (held->m_keepsChildren && !InDocument(held->m_keptParent, target->GetRootUnit())) return;
    held->Deliver();
  });
}

void MkEditCommand::Deliver() {
  vframe([this] { Revert(); });
}

void MkEditCommand::Revert() {
  m_reverted = true;
  // A paste that replaced a unit keeps it: Undo puts it back in the pasted one's place.
  const bool replaced = (m_commandId == MkEditCmd::kPasteUnit || m_commandId == MkEditCmd::kReinsertUnit) && m_keptUnit;
  std::int32_t inverse = replaced ? MkEditCmd::kReinsertUnit : InverseOf(m_commandId);
  // An edit without an inverse of its own is undone from the children it kept.
  if (m_keepsChildren) inverse = MkEditCmd::kRestoreChildren;
  if (!m_target || inverse == MkEditCmd::kNoCommand) return;
  if (!InverseTakesRecord(inverse)) {
    m_target->Machine(inverse);
    return;
  }
  m_commandId = inverse;
  m_target->Machine(inverse, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
}
