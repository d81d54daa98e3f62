#include "views/MkGIFVCtrl.h"

#include "foundation/document/MkGIFData.h"

VK_DEFINE_CLASS(MkGIFVCtrl, MkVControl)

MkGIFVCtrl::MkGIFVCtrl(std::intptr_t id, std::intptr_t argument, MkGIFData* data, vcontainer* container,
                       MkVControl* parent) {
  Init();
  SetUpView({id, argument, data, container, parent, nullptr});
}

void MkGIFVCtrl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner, 0);
}

MkGIFData* MkGIFVCtrl::GetPicture() const { return vcast<MkGIFData>(GetModel()); }
