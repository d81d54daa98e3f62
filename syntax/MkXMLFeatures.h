// The feature set of the XML syntax: every feature off, names kept in their case.
#pragma once

#include "syntax/MkMLFeatures.h"

class MkXMLFeatures : public MkMLFeatures {
  VK_DECLARE_CLASS(MkXMLFeatures)
 public:
  MkXMLFeatures() = default;
  explicit MkXMLFeatures(MkSharedData* owner);

  using MkMLFeatures::Clone;
  void SetDefaults() override;
  MkMLFeatures* Clone(MkSharedData* owner) override;
};
