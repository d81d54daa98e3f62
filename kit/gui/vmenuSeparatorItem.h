// A separator line between the items of a menu.
#pragma once

#include "kit/gui/vmenuItem.h"

class vmenuSeparatorItem : public vmenuItem {
  VK_DECLARE_CLASS(vmenuSeparatorItem)
 public:
  vmenuSeparatorItem() = default;
  bool IsSeparator() const override { return true; }
};
