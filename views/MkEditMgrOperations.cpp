// The edit manager's operations on the view and the dialogs: the outline of the current unit
// alone, the position put back at the root after the entities changed, and the entity dialogs
// opened with the edit manager as their target.
#include "dtd/MkEntityListMgr.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/ports/MkDocumentServices.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"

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
