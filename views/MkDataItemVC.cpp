#include "views/MkDataItemVC.h"

#include "foundation/document/MkDataItem.h"

VK_DEFINE_CLASS(MkDataItemVC, MkDSUVCtrl)

MkDataItemVC::MkDataItemVC(std::intptr_t id, std::intptr_t key, MkDataItem* item, vcontainer* container,
                           MkVControl* parent, MkVControl* owner) {
  Init();
  SetUpView({id, key, item, container, parent, owner});
}

void MkDataItemVC::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
}

MkDataItem* MkDataItemVC::GetItem() const {
  return vcast<MkDataItem>(GetModel());
}
