#include "views/MkDSUVCtrl.h"

#include "foundation/document/MkDataDSU.h"
#include "kit/core/vcontainer.h"
#include "views/MkChooserVCtrl.h"

VK_DEFINE_CLASS(MkDSUVCtrl, MkVControl)

void MkDSUVCtrl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
  BuildSubViews();
}

MkDataDSU* MkDSUVCtrl::GetUnit() const {
  return vcast<MkDataDSU>(GetModel());
}

void MkDSUVCtrl::BuildSubViews() {
  MkDataDSU* unit = GetUnit();
  if (!unit) return;
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (!child) continue;
    // A view found rather than made is already placed: building again must not list it twice.
    MkVControl* found = child->FindViewFor(GetOwner(), GetKey());
    MkVControl* view = found ? found : child->CreateViewController(id, GetKey(), GetContainer(), this, GetOwner());
    if (!view) continue;
    if (!found) AppendSubControl(view);
    if (auto* unitView = vcast<MkDSUVCtrl>(view); found && unitView) unitView->BuildSubViews();
  }
}

void MkDSUVCtrl::BroadcastStyleChange(std::int32_t command, std::int16_t value) {
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i));
    if (!sub) continue;
    sub->StyleChanged(command, value);
    sub->BroadcastStyleChange(command, value);
  }
}

void MkDSUVCtrl::PlaceChooser(MkChooserVCtrl* chooser) {
  if (chooser) chooser->PlaceIn(this);
}

void MkDSUVCtrl::RemoveChooser(MkChooserVCtrl* chooser) {
  if (chooser && chooser->GetView() == this) chooser->LeaveView();
}
