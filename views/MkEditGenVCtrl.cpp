/*
 * Common base behaviour for controls that show content inside a unit's view. Commands are sorted
 * here: some are translated for the edit manager, some stop, and the rest go to the document.
 * Questions about model, width, content type and style are answered by asking the parent chain or
 * the owner. A control can also be owned by another control whose flow shows it; that link steers
 * the layout status and must be undone before the control is destroyed.
 */
#include "views/MkEditGenVCtrl.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "views/MkBlankSpace.h"
#include "views/MkClumpHost.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFlowMember.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkEditGenVCtrl, MkVControl)

MkEditGenVCtrl::MkEditGenVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
                               MkVControl* parent, MkVControl* owner, std::int32_t kind)
    : MkVControl(id, key, model, container, parent, owner, kind) {}

void MkEditGenVCtrl::Init() {
  MkVControl::Init();
  m_editor = nullptr;
  m_owning = nullptr;
  m_owningLife = MkLifeWatch();
  m_owned = 0;
  m_expanded = 0;
  m_closing = 0;
}

void MkEditGenVCtrl::Destroy() {
  // Done before the base teardown, while this control is still whole enough for the leader to drop
  // it.
  LeaveOwningFlow();
  MkVControl::Destroy();
}

bool MkEditGenVCtrl::IsViewBroadcast(std::int32_t command) {
  switch (command) {
    case MkCmd::kTextSelectAll:
    case MkCmd::kLayoutChanged:
    case MkEditCmd::kStylesChanged:
    case MkEditCmd::kMarkText:
    case MkEditCmd::kBeforeInsert:
    case MkEditCmd::kPrintBegin:
    case MkEditCmd::kPrintEnd:
    case MkEditCmd::kViews3111:
    case MkEditCmd::kResetToRoot:
      return true;
    default:
      return false;
  }
}

// Turns general text and add commands into the edit manager's unit commands, so a text cut becomes
// 1920 and a text undo 1923. kNoCommand means there is no translation.
std::int32_t MkEditGenVCtrl::UnitCommandFor(std::int32_t command) {
  switch (command) {
    case MkCmd::kTextUndo: return MkEditCmd::kUndo;
    case MkCmd::kTextCut: return MkEditCmd::kCutUnit;
    case MkCmd::kTextCopy: return MkEditCmd::kCopyUnit;
    case MkCmd::kTextPaste: return MkEditCmd::kPasteUnit;
    case MkCmd::kTextClear: return MkEditCmd::kDeleteUnit;
    case MkViewCmd::kAddChild: return MkEditCmd::kAddChildInsert;
    case MkViewCmd::kAddBefore: return MkEditCmd::kAddBeforeInsert;
    case MkViewCmd::kAddAfter: return MkEditCmd::kAddAfterInsert;
    default: return MkEditCmd::kNoCommand;
  }
}

void MkEditGenVCtrl::Machine(std::int32_t command) {
  // A translated command ends here even without an editor; it never reaches the document.
  if (const std::int32_t unitCommand = UnitCommandFor(command); unitCommand != MkEditCmd::kNoCommand) {
    if (m_editor) m_editor->Machine(unitCommand);
    return;
  }
  if (command == MkCmd::kCloseAll) {
    m_closing = 1;
    return;
  }
  // Broadcasts meant for views stop here instead of being passed on to the document.
  if (IsViewBroadcast(command)) return;
  if (MkManager* document = GetId()) document->Machine(command);
}

void MkEditGenVCtrl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // The data is released before the command runs, so only the number is acted on.
  data.reset();
  Machine(command);
}

// A control that is not live reports its own status. Otherwise an owned one asks its owning
// control, which repeats the same test, so in a chain the answer comes from the first control that
// is not live or from the last one's editor. With no editor the status is normal.
std::int32_t MkEditGenVCtrl::LayoutStatus() const {
  if (GetStatus() != kStatusLive) return GetStatus();
  if (auto* owning = dynamic_cast<const MkEditGenVCtrl*>(m_owned ? GetOwningControl() : nullptr)) return owning->LayoutStatus();
  if (m_editor) return m_editor->GetStatus();
  return MkEditMgrVCtrl::kStatusNormal;
}

std::int32_t MkEditGenVCtrl::GetViewPrintOffset() const { return m_editor ? m_editor->GetPrintOffset() : 0; }

std::int32_t MkEditGenVCtrl::FindPageBreak(std::int32_t, std::int32_t, std::int32_t) { return 0; }

void MkEditGenVCtrl::EnsureBlankSpace() {
  if (GetBlankSpace()) return;
  // Set before AddItem, since GetBlankSpace answers null until the flag is up, even if the item is
  // already there.
  m_blankMade = true;
  AddItem(kBlankSpaceNumber, MkMake<MkBlankSpace>(GetId(), GetContainer(), this, nullptr));
}

MkBlankSpace* MkEditGenVCtrl::GetBlankSpace() const {
  if (!m_blankMade) return nullptr;
  return dynamic_cast<MkBlankSpace*>(ItemForNumber(kBlankSpaceNumber));
}

vsize MkEditGenVCtrl::LayoutTrailer(std::int32_t x, std::int32_t y) {
  MkBlankSpace* blank = GetBlankSpace();
  // An empty size without a blank space, so the trailer then adds nothing to the layout.
  return blank ? blank->PlaceAt(x, y) : vsize{};
}

MkDataDSU* MkEditGenVCtrl::OwnerModel() const {
  // The walk starts at the parent, so this control's own model is never the answer; the nearest
  // unit above wins.
  for (MkVControl* up = GetParentControl(); up; up = up->GetParentControl())
    if (auto* unit = vcast<MkDataDSU>(up->GetModel())) return unit;
  return nullptr;
}

std::int32_t MkEditGenVCtrl::OwnerWidth() const {
  const auto* host = dynamic_cast<const MkClumpHost*>(GetOwner());
  // An owner that is no clump host offers no width, so the default stands in.
  return host ? host->OfferedWidth() : MkClumpHost::kDefaultWidth;
}

std::int32_t MkEditGenVCtrl::ContentType() const {
  auto* owner = dynamic_cast<MkDSUVCtrl*>(GetOwner());
  return owner ? owner->GetContentType() : 0;
}

MkStyleText* MkEditGenVCtrl::TextStyle(bool named) const {
  auto* owner = dynamic_cast<MkDSUVCtrl*>(GetOwner());
  return owner ? vcast<MkStyleText>(owner->StyleFor(named)) : nullptr;
}

std::uint16_t MkEditGenVCtrl::GetOption() const {
  MkStyleMgr* styles = MkStyleMgr::Instance();
  return styles ? static_cast<std::uint16_t>(styles->GetOptions()) : 0;
}

void MkEditGenVCtrl::SetOwningControl(std::int32_t owned, MkVControl* owning) {
  m_owned = owned;
  m_owning = owning;
  // The watch is renewed together with the pointer, so both always refer to the same control.
  m_owningLife = owning ? owning->LifeToken().Watch() : MkLifeWatch();
}

void MkEditGenVCtrl::LeaveOwningFlow() {
  MkVControl* owning = m_owned ? GetOwningControl() : nullptr;
  if (!owning) return;
  // The leader's store shows this item: it takes its run apart before it forgets the item.
  if (auto* leader = dynamic_cast<MkFlowMember*>(owning)) leader->DropMember(this);
  // DropMember may already have cleared the link, so the flag is read again.
  if (m_owned) SetOwningControl(0, nullptr);
}
