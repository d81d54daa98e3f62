/*
 * Makes a view in two stages, testing the registered class before creation and the object's
 * MkDataView side after it.
 */
#include "foundation/ports/MkDataView.h"

#include "foundation/base/MkVControl.h"
#include "kit/core/vclass.h"

MkVControl* MkMakeDataView(std::string_view className, const MkViewArgs& args) {
  const vclass* record = vclassRegistry::Find(className);
  if (!record || !record->Inherits(MkVControl::ClassRecord())) return nullptr;
  vinstance* made = vclassRegistry::Create(record);
  auto* view = dynamic_cast<MkDataView*>(made);
  if (!view) {
    delete made;
    return nullptr;
  }
  view->SetUpView(args);
  // Holds because the record was checked to inherit MkVControl.
  return static_cast<MkVControl*>(made);
}

vinstance* MkViewTargetOf(MkVControl* view) {
  // A null view fails the cast and comes back as null.
  if (auto* dataView = dynamic_cast<MkDataView*>(view))
    if (vinstance* target = dataView->GetViewTarget()) return target;
  return view;
}
