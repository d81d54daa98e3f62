// The style manager; so far only the colour code that element models cache for their content
// type.
#pragma once

#include <cstdint>

#include "foundation/MkManager.h"

class MkStyleMgr : public MkManager {
  VK_DECLARE_CLASS(MkStyleMgr)
 public:
  MkStyleMgr() = default;

  // The colour code of a content type: 100 black, 101 white, 102 red, 103 green, 104 blue,
  // 105 cyan; 9999 for a code that has none. Needs no manager: it is a fixed table.
  static std::int16_t ColourCodeForIndex(std::int32_t code);
};
