#include "dtd/MkEntityListMgr.h"

#include "foundation/MkGlobalMethods.h"
#include "foundation/MkResourceLists.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkEntityListMgr, MkManager)

MkHandle* MkEntityListMgr::GetEntText(const MkHandle*, std::int32_t) {
  MkShowResourceMessage(MkResourceLists::kDialogTexts, kNoEntityMessage);
  vraise(kLostStringText);
}
