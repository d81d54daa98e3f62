#include "foundation/base/MkDataUSF.h"

VK_DEFINE_CLASS(MkDataUSF, MkSharedData)

MkDataUSF* MkDataUSF::Clone() {
  auto* copy = new MkDataUSF();
  copy->Init();
  return copy;
}

MkVControl* MkDataUSF::CreateView(std::intptr_t, std::intptr_t, vinstance*, MkVControl*) {
  return nullptr;
}
