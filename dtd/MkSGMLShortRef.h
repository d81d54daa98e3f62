// A marker class of the SGML short references: no fields and nothing stored.
#pragma once

#include "foundation/base/MkBasicData.h"

class MkSGMLShortRef : public MkBasicData {
  VK_DECLARE_CLASS(MkSGMLShortRef)
 public:
  MkSGMLShortRef() = default;
};
