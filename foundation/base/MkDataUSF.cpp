/*
 * Adds a Clone that copies no state and a CreateView without a view.
 */
#include "foundation/base/MkDataUSF.h"

VK_DEFINE_CLASS(MkDataUSF, MkSharedData)

MkDataUSF* MkDataUSF::Clone() {
  return MkMake<MkDataUSF>().release();
}

MkVControl* MkDataUSF::CreateView(std::intptr_t, std::intptr_t, vinstance*, MkVControl*) {
  return nullptr;
}
