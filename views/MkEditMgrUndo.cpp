// The edit manager's bracket around every command, and its one level of undo.
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/MkExportMgr.h"
#include "views/MkEditCommand.h"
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

}  // namespace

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
      NoteClipboard(command);
      DropLastRecord();
      m_notRecorded = 1;
      return;
    case MkEditCmd::kTyped:
      DropLastRecord();
      m_notRecorded = 1;
      return;
    case MkEditCmd::kTextFocused:
      return;
    default:
      break;
  }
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
  ++m_editEpoch;
}

void MkEditMgrVCtrl::DiscardPendingRecord() {
  m_pendingRecord.reset();
}

void MkEditMgrVCtrl::DropLastRecord() {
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
  const std::int32_t result = RestoreRecordPosition();
  if (m_lastRecord) MkEditCommand::Post(std::move(m_lastRecord), m_editEpoch);
  return result;
}

std::int32_t MkEditMgrVCtrl::OfferKitCommand(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kCompleteEntityKey:
      return m_entityKeyState == kEntityKeyHeld || m_entityKeyState == kEntityKeyDone ? 1 : 0;
    case MkEditCmd::kUndo:
      if (m_lastRecord) {
        PostMachine(MkEditCmd::kUndo);
        return 1;
      }
      // Right after a recorded command or the opening the text view has nothing of its own to
      // undo that would make sense of the tree: the key is swallowed.
      return m_notRecorded == 0 ? 1 : 0;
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
