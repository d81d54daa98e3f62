// The edit operations that are not built yet. Each fails (no unit), so its command beeps and a
// recordable one leaves the record in force; those that would only show a dialog or move the
// view do nothing.
#include "dtd/MkEntityListMgr.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDocumentServices.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"

MkDataDSU* MkEditMgrVCtrl::InsertElement(MkEddData*, std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::InsertElementAfter(MkEddData*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::InsertIncludedBefore(MkEddData*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::InsertIncludedAfter(MkEddData*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::InsertElementBefore() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::WrapSelection(MkEddData*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ReinsertUnit(MkEditCommand*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::RestoreTopLevel(MkEditCommand*) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::RemoveUnit(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::RemoveReference(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::PasteClipboardUnit() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::MergeUp() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::MergeDown() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::SplitParent() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::CycleElement(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::CreateChild() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::CreateNextAt(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::SetTopLevel() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ResetTopLevel() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::RebuildRoot(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::StepOutOfFile() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::CheckDocument() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::FindById() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ReplaceAtCaret(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ReplaceAll(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::Find(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ReplaceThenFind(std::int32_t) { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::ToggleEmptyItem() { return nullptr; }
MkDataDSU* MkEditMgrVCtrl::OnUnitRemoved(MkDataDSU*) { return nullptr; }
void MkEditMgrVCtrl::OutlineLocal() {
  MkDataDSU* unit = GetCurrentUnit();
  MkVControl* view = unit ? unit->FindViewFor(this, GetCurrentFileRef() ? reinterpret_cast<std::intptr_t>(GetCurrentFileRef()) : GetKey()) : nullptr;
  if (!view && unit) view = unit->FindView(this);
  if (view) view->Machine(MkViewCmd::kOutlineLocal);
}

void MkEditMgrVCtrl::ResetToRoot(std::int32_t command) {
  if (MkVControl* root = GetRootView()) root->MachineToTree(command);
  // The entities changed under the position: nothing of it is left to leave.
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  if (MkDataDSU* first = FirstElementOfRoot()) SetCurrent(first);
  PostMachine(MkEditCmd::kRefreshRequest);
}

void MkEditMgrVCtrl::OpenEntityDialog(std::int32_t command) {
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkEntityListMgr* entities = document ? document->GetEntityListMgr() : nullptr;
  if (!entities) return;
  entities->SetTarget(this);
  switch (command) {
    case MkEditCmd::kShowLinkEnts:
      return entities->OpenLinkDialog();
    case MkEditCmd::kFileRefDialog:
      return entities->OpenFileRefDialog();
    case MkEditCmd::kShorthandDialog:
      return entities->OpenShorthandDialog();
    default:
      return entities->OpenCharDialog();
  }
}
