// A mouse-button event as an item receives it.
#pragma once

#include <cstdint>

#include "kit/core/vrect.h"

struct vbuttonEvent {
  // In the item's container, in kit coordinates (y counted up from the bottom).
  vpoint point;
  // In the item itself: x from its left edge, y down from its top edge.
  vpoint local;
  int button = 1;  // 1 the primary button, 2 the middle one, 3 the secondary one
  int clicks = 1;  // 1 single, 2 double
  std::uint32_t modifiers = 0;  // vkey modifier bits
};
