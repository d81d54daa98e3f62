/*
 * Makes an object by its registered class name and sets it up only once it proves to be a control
 * that offers the edit manager interface; otherwise it returns null.
 */
#include "dtd/MkEditMgrServices.h"

#include "foundation/base/MkVControl.h"
#include "kit/core/vclass.h"

MkVControl* MkMakeEditMgr(std::string_view className, const MkEditMgrArgs& args) {
  const vclass* record = vclassRegistry::Find(className);
  if (!record || !record->Inherits(MkVControl::ClassRecord())) return nullptr;
  vinstance* made = vclassRegistry::Create(record);
  auto* services = dynamic_cast<MkEditMgrServices*>(made);
  if (!services) {
    delete made;
    return nullptr;
  }
  services->SetUpEditMgr(args);
  return static_cast<MkVControl*>(made);
}
