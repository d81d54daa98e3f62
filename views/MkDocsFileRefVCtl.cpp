#include "views/MkDocsFileRefVCtl.h"

VK_DEFINE_CLASS(MkDocsFileRefVCtl, MkVControl)

void MkDocsFileRefVCtl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
}

void MkDocsFileRefVCtl::Destroy() {
  while (SubControlCount() > 0) {
    MkVControl* sub = SubControlAt(1);
    if (!sub) break;
    RemoveSubControl(sub);
    sub->SetParentControl(nullptr);
  }
  MkVControl::Destroy();
}
