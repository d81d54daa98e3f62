// The edit manager's bracket around every command, and its one level of undo.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "views/base/MkCommands.h"
#include "app/MkExportMgr.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkEditCommand.h"
#include "views/MkEditControl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

// Changing this set changes what Undo can undo.
constexpr std::int32_t kRecordable[] = {
    MkEditCmd::kFrRefInsert,       MkEditCmd::kSetTopLevel,         MkEditCmd::kShorthandInsert,
    MkEditCmd::kAddChildInsert,    MkEditCmd::kAddBeforeInsert,     MkEditCmd::kAddAfterInsert,
    MkEditCmd::kCreateNext,        MkEditCmd::kDeleteReference,     MkEditCmd::kDeleteUnit,
    MkEditCmd::kCutUnit,           MkEditCmd::kPasteUnit,           MkEditCmd::kCutReference,
    MkEditCmd::kPasteReference,    MkEditCmd::kReinsertReference,   MkEditCmd::kReinsertUnit,
    MkEditCmd::kRestoreTopLevel,   MkEditCmd::kShorthandInsert1944, MkEditCmd::kMergeUp,
    MkEditCmd::kMergeDown,         MkEditCmd::kFrRefInsertBefore,   MkEditCmd::kFrRefInsertAfter,
    MkEditCmd::kReinsertReferenceAfter, 15000, 15250, 15500, 15750, 15900,
    // Undone from the children they kept (KeepChildrenForUndo), and redone the same way.
    MkEditCmd::kCreateChild,       MkEditCmd::kCycle,               MkEditCmd::kCycleBack,
    MkEditCmd::kSplitParent,       MkEditCmd::kRestoreChildren,
};

// Commands whose bracket leaves a pending record alone: they may run while a recorded command
// is under way (a refresh, a focus change, a menu update).
constexpr std::int32_t kKeepPending[] = {
    MkEditCmd::kDeferredRefresh, MkEditCmd::kFocusTarget1905, MkEditCmd::kRefreshRequest1909,
    MkEditCmd::kChooserFocused,  MkEditCmd::kTextFocused,
};

template <std::size_t N>
bool Contains(const std::int32_t (&set)[N], std::int32_t command) {
  return std::find(std::begin(set), std::end(set), command) != std::end(set);
}

void NoteClipboard(std::int32_t command) {
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->NoteClipboardCommand(command);
}

MkDataDSU* UndoParent(MkDataDSU* unit) { return unit ? vcast<MkDataDSU>(unit->GetParent()) : nullptr; }

bool UndoIsContainer(MkDataDSU* unit) {
  const std::int16_t kind = unit ? unit->GetKind() : 0;
  return kind == MkUnitKind::kJoinedContainer || kind == MkUnitKind::kPartialRoot ||
         kind == MkUnitKind::kDocumentRoot;
}

// The child indexes from `from` down to `unit`; empty for `from` itself and for a unit outside.
std::vector<std::int32_t> UndoPathBelow(MkDataDSU* from, MkDataDSU* unit) {
  std::vector<std::int32_t> path;
  for (MkDataDSU* at = unit; at && at != from; at = UndoParent(at)) {
    MkDataDSU* parent = UndoParent(at);
    const std::int32_t index = parent ? parent->IndexOfChild(at) : 0;
    if (index == 0) return {};
    path.insert(path.begin(), index);
    if (parent == from) return path;
  }
  return {};
}

MkDataDSU* UndoUnitAtPath(MkDataDSU* from, const std::vector<std::int32_t>& path) {
  MkDataDSU* at = from;
  for (std::int32_t index : path) {
    at = at && index >= 1 && index <= at->ChildCount() ? vcast<MkDataDSU>(at->ChildAt(index)) : nullptr;
    if (!at) return nullptr;
  }
  return at;
}

}  // namespace

MkDataDSU* MkEditMgrVCtrl::UndoScope(MkDataDSU* unit) {
  // The step that enters the new position clears empty children of the element around it: the
  // scope takes in that element.
  MkDataDSU* scope = unit;
  while (scope && !UndoIsContainer(scope) && !(scope->GetDefinition() && scope->GetDefinition()->IsNamed())) {
    MkDataDSU* parent = UndoParent(scope);
    if (!parent) break;
    scope = parent;
  }
  return scope;
}

std::vector<MkOwner<MkDataDSU>> MkEditMgrVCtrl::CopiesOfChildren(MkDataDSU* parent, MkDataDSU* leaveOut) {
  std::vector<MkOwner<MkDataDSU>> copies;
  for (std::int32_t p = 1; parent && p <= parent->ChildCount(); ++p)
    if (MkDataDSU* child = vcast<MkDataDSU>(parent->ChildAt(p)); child && child != leaveOut)
      copies.push_back(MkAdopt(child->CloneUnit()));
  return copies;
}

void MkEditMgrVCtrl::KeepChildrenBeforeMade(MkEditCommand* record, MkDataDSU* made, MkDataDSU* at, std::int32_t offset) {
  MkDataDSU* parent = UndoParent(made);
  if (!record || !parent) return;
  // The kept children are those before `made` came: a path past it counts one child fewer.
  std::vector<std::int32_t> path = UndoPathBelow(parent, at);
  if (!path.empty() && path.front() > parent->IndexOfChild(made)) --path.front();
  record->SetKeptChildren(parent, CopiesOfChildren(parent, made), std::move(path), offset);
  record->SetPosition(made, nullptr, -1, m_currentFileRef);
}

void MkEditMgrVCtrl::KeepChildrenForUndo(MkEditCommand* record, MkDataDSU* parent) {
  if (!record || !parent) return;
  MkDataDSU* at = m_currentItem ? m_currentItem : m_currentUnit;
  record->SetKeptChildren(parent, CopiesOfChildren(parent), UndoPathBelow(parent, at),
                          m_currentItem ? FocusCaret(1) : -1);
  record->SetPosition(parent, nullptr, -1, m_currentFileRef);
}

MkOwner<MkEditCommand> MkEditMgrVCtrl::RecordVanishing(MkDataDSU* oldUnit, MkDataDSU* top) {
  // Inside a recorded command its own record covers what goes, and in Undo's move the record
  // undone does; a move has none but this.
  if (m_pendingRecord || m_undoMoving) return nullptr;
  auto* parent = vcast<MkDataDSU>(oldUnit->GetParent());
  if (!parent) return nullptr;
  // Most moves leave a unit that stays: they copy nothing.
  bool goes = parent->IsRemovable(oldUnit);
  if (!goes && parent != top) {
    auto* above = vcast<MkDataDSU>(parent->GetParent());
    MkEddData* group = parent->GetDefinition();
    goes = above && group && !group->IsNamed() && parent->ChildCount() == 1 && above->IsRemovable(parent);
  }
  if (!goes) return nullptr;
  // Units without content go level by level up to the first that keeps some: that one's
  // children change, and no unit above it.
  MkDataDSU* keeper = parent;
  while (keeper != top && !keeper->HasContent()) keeper = vcast<MkDataDSU>(keeper->GetParent());
  auto record = MkMake<MkEditCommand>(MkEditCmd::kRestoreChildren, this);
  // Undo puts the position back into the unit that went.
  record->SetKeptChildren(keeper, CopiesOfChildren(keeper), UndoPathBelow(keeper, oldUnit), -1);
  record->SetPosition(keeper, nullptr, -1, m_currentFileRef);
  return record;
}

MkOwner<MkEditCommand> MkEditMgrVCtrl::RecordDroppedChildren(MkDataDSU* oldUnit, MkDataDSU* newUnit) {
  if (m_pendingRecord || m_undoMoving) return nullptr;
  MkDataDSU* enclosing = newUnit->EnclosingElement();
  if (!enclosing || enclosing == newUnit) return nullptr;
  // Most moves find nothing to drop: they copy nothing.
  MkDataDSU* stays = enclosing->ChildContaining(newUnit);
  bool drops = false;
  for (std::int32_t p = 1; p <= enclosing->ChildCount() && !drops; ++p)
    if (auto* child = vcast<MkDataDSU>(enclosing->ChildAt(p)); child && child != stays)
      drops = enclosing->IsRemovable(child) && !child->HasContent();
  if (!drops) return nullptr;
  // The old unit's own vanishing comes first: the children kept hold it too.
  MkDataDSU* scope = enclosing;
  if (oldUnit && !oldUnit->IsInside(enclosing))
    for (scope = oldUnit; scope && !newUnit->IsInside(scope);) scope = UndoParent(scope);
  if (!scope) return nullptr;
  auto record = MkMake<MkEditCommand>(MkEditCmd::kRestoreChildren, this);
  record->SetKeptChildren(scope, CopiesOfChildren(scope), UndoPathBelow(scope, oldUnit), -1);
  record->SetPosition(scope, nullptr, -1, m_currentFileRef);
  return record;
}

void MkEditMgrVCtrl::KeepChildrenForUndo(MkDataDSU* parent) { KeepChildrenForUndo(GetPendingRecord(), parent); }

bool MkEditMgrVCtrl::TypingRunOpen(MkDataDSU* unit) const {
  return m_typingRecord && m_typingRecord == m_lastRecord.get() && m_typingUnit == unit;
}

void MkEditMgrVCtrl::BeforeTextEdit(MkVControl* control, bool fromKey) {
  auto* edit = dynamic_cast<MkEditControl*>(control);
  MkDataDSU* item = edit ? edit->OwnerModel() : nullptr;
  MkDataDSU* unit = UndoParent(item);
  if (!unit) return;
  // Keys typed on in the same element are one edit; a text command is one of its own.
  if (fromKey && TypingRunOpen(unit)) return;
  // What the text shows and its items do not hold yet goes in first: the copies hold all of it.
  control->Machine(MkCmd::kCommitTyping);
  auto record = MkMake<MkEditCommand>(MkEditCmd::kTyped, this);
  record->SetKeptChildren(unit, CopiesOfChildren(unit), UndoPathBelow(unit, item), edit->CaretPosition(1));
  record->SetPosition(unit, nullptr, -1, m_currentFileRef);
  m_lastRecord = std::move(record);
  ++m_editEpoch;
  m_typingRecord = fromKey ? m_lastRecord.get() : nullptr;
  m_typingUnit = fromKey ? unit : nullptr;
  m_notRecorded = 0;
}

bool MkEditMgrVCtrl::IsRecordable(std::int32_t command) {
  return Contains(kRecordable, command);
}

void MkEditMgrVCtrl::BeginEdit(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kCopyUnit:
    case MkEditCmd::kCopyReference:
      if (HasSomethingToClip(command)) NoteClipboard(command);
      return;
    case MkEditCmd::kCutText:
    case MkEditCmd::kCopyText:
      // The text's own record (BeforeTextEdit) stands for a cut: Undo puts the text back.
      NoteClipboard(command);
      return;
    case MkEditCmd::kTyped:
      // The keys' record was made before the text changed; a change without one leaves none.
      if (!m_typingRecord || m_typingRecord != m_lastRecord.get()) DropLastRecord();
      return;
    case MkEditCmd::kTextFocused:
      return;
    default:
      break;
  }
  if (!IsRecordable(command) && command != MkEditCmd::kUndo) {
    m_notRecorded = 1;
    return;
  }
  // Any edit, and Undo, ends the run of typing: what is typed next is an edit of its own.
  m_typingRecord = nullptr;
  m_typingUnit = nullptr;
  if (!IsRecordable(command)) {
    m_notRecorded = 1;
    return;
  }
  // A cut of nothing leaves the store as it was.
  if ((command == MkEditCmd::kCutUnit || command == MkEditCmd::kCutReference) && HasSomethingToClip(command))
    NoteClipboard(command);
  m_notRecorded = 0;
  // A command run from inside another's bracket (the inverse an undo issues runs from the
  // queue, never so) would otherwise take over the outer one's record.
  if (!m_pendingRecord) m_pendingRecord = MkMake<MkEditCommand>(command, this);
}

void MkEditMgrVCtrl::EndEdit(std::int32_t command) {
  if (m_unrecordedChange) {
    m_unrecordedChange = false;
    if (!m_pendingRecord) DropLastRecord();
  }
  if (!m_pendingRecord || Contains(kKeepPending, command)) return;
  if (m_pendingRecord->GetOpenedBy() != command && IsRecordable(command)) return;  // the outer one's
  m_lastRecord = std::move(m_pendingRecord);
  m_typingRecord = nullptr;
  m_typingUnit = nullptr;
  ++m_editEpoch;
}

void MkEditMgrVCtrl::DiscardPendingRecord() {
  m_pendingRecord.reset();
}

void MkEditMgrVCtrl::DropLastRecord() {
  m_typingRecord = nullptr;
  m_typingUnit = nullptr;
  if (!m_lastRecord) return;
  m_lastRecord.reset();
  ++m_editEpoch;
}

std::int32_t MkEditMgrVCtrl::RestoreRecordPosition() {
  MkEditCommand* record = m_lastRecord.get();
  if (!record) return 0;
  if (record->GetPosItem())
    return SetCurrentAt(record->GetPosUnit(), record->GetPosItem(), record->GetPosOffset(), record->GetPosFileRef());
  if (record->GetPosFileRef()) return SetCurrentUnit(record->GetPosUnit(), record->GetPosFileRef());
  return SetCurrent(record->GetPosUnit());
}

std::int32_t MkEditMgrVCtrl::Undo() {
  m_typingRecord = nullptr;
  m_typingUnit = nullptr;
  // A record whose place an unrecorded clean-up deleted has nothing left to put back into.
  if (m_lastRecord && m_lastRecord->NamesUnitGone()) DropLastRecord();
  // Children put back take the position from the record themselves, and the children standing
  // then are kept for Undo again as the user left them: a move there first would drop an empty
  // element the position leaves, which Undo again could then not bring back.
  if (m_lastRecord && m_lastRecord->KeepsChildren()) {
    MkEditCommand::Post(std::move(m_lastRecord), m_editEpoch);
    return 1;
  }
  m_undoMoving = true;
  const std::int32_t result = RestoreRecordPosition();
  m_undoMoving = false;
  if (m_lastRecord) MkEditCommand::Post(std::move(m_lastRecord), m_editEpoch);
  return result;
}

std::int32_t MkEditMgrVCtrl::OfferKitCommand(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kCompleteEntityKey:
      return m_entityKeyState == kEntityKeyHeld || m_entityKeyState == kEntityKeyDone ? 1 : 0;
    case MkEditCmd::kUndo:
      // Every edit a text view makes is the edit manager's record too (BeforeTextEdit): Undo is
      // always the manager's, as Edit > Undo is, and beeps the same when there is nothing to undo.
      PostMachine(MkEditCmd::kUndo);
      return 1;
    case MkEditCmd::kPaste: {
      MkExportMgr* exports = MkExportMgr::Instance();
      const std::int32_t paste = exports ? exports->PasteCommand() : MkEditCmd::kNoCommand;
      if (paste != MkEditCmd::kPasteUnit && paste != MkEditCmd::kPasteReference) return 0;
      PostMachine(paste);
      return 1;
    }
    default:
      return 0;
  }
}

MkEditMgrVCtrl::Outcome MkEditMgrVCtrl::DoRestoreChildren(std::int32_t, MkMachineData& data) {
  auto* record = vcast<MkEditCommand>(data.GetObject());
  MkDataDSU* parent = record && record->KeepsChildren() ? record->GetKeptParent() : nullptr;
  if (!parent) {
    DiscardPendingRecord();
    return {nullptr, true};
  }
  // Typing a text view holds is in its items before they go.
  if (MkVControl* root = GetRootView()) root->MachineToTree(MkCmd::kCommitTyping);
  MkDataDSU* at = m_currentItem ? m_currentItem : m_currentUnit;
  std::vector<std::int32_t> pathNow = UndoPathBelow(parent, at);
  const std::int32_t offsetNow = m_currentItem ? FocusCaret(1) : -1;
  MkFileRef* fileRef = record->GetPosFileRef() ? record->GetPosFileRef() : m_currentFileRef;
  LeaveCurrentUnit();
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  std::vector<MkOwner<MkDataDSU>> now;
  for (std::int32_t p = parent->ChildCount(); p >= 1; --p) {
    MkDataDSU* child = vcast<MkDataDSU>(parent->ChildAt(p));
    if (!child) continue;
    TakeOutOfTree(child);
    now.insert(now.begin(), MkAdopt(child));
  }
  std::int32_t position = 0;
  for (MkOwner<MkDataDSU>& unit : record->TakeKeptChildren())
    if (parent->InsertChildAt(position + 1, unit.get())) {
      unit.release();
      ++position;
    }
  if (MkEditCommand* redo = GetPendingRecord()) {
    redo->SetKeptChildren(parent, std::move(now), std::move(pathNow), offsetNow);
    redo->SetPosition(parent, nullptr, -1, fileRef);
  }
  SelectView(parent, fileRef);
  MkDataDSU* target = UndoUnitAtPath(parent, record->GetKeptPath());
  if (!target) target = parent;
  if (target->IsItem() && UndoParent(target)) {
    SetCurrentAt(UndoParent(target), target, record->GetKeptOffset(), fileRef);
  } else {
    SetCurrentUnit(UndoIsContainer(target) ? FirstContentUnit() : target, fileRef);
  }
  return {m_currentUnit, false};
}
