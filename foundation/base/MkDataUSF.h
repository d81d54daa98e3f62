// A shared data object with no fields of its own; stored as a plain MkSharedData.
#pragma once

#include "foundation/base/MkSharedData.h"

class MkDataUSF : public MkSharedData {
  VK_DECLARE_CLASS(MkDataUSF)
 public:
  MkDataUSF() = default;

  // A new MkDataUSF in its initial state; the caller owns it.
  MkDataUSF* Clone() override;
  // No view.
  MkVControl* CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                         MkVControl* parent) override;
};
