/*
 * Destroy unhooks sub-controls one by one from index 1, then runs the base teardown.
 */
#include "views/MkDocsFileRefVCtl.h"

VK_DEFINE_CLASS(MkDocsFileRefVCtl, MkFileRefVCtl)

void MkDocsFileRefVCtl::Destroy() {
  while (SubControlCount() > 0) {
    MkVControl* sub = SubControlAt(1);
    if (!sub) break;
    RemoveSubControl(sub);
    sub->SetParentControl(nullptr);
  }
  MkFileRefVCtl::Destroy();
}
