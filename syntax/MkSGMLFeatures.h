// The feature set of the SGML syntax: OMITTAG, SHORTTAG and NAMECASE GENERAL on by default.
#pragma once

#include "syntax/MkMLFeatures.h"

// Stored (when at all) as the base's twelve bytes: no fields of its own.
class MkSGMLFeatures : public MkMLFeatures {
  VK_DECLARE_CLASS(MkSGMLFeatures)
 public:
  MkSGMLFeatures() = default;
  explicit MkSGMLFeatures(MkSharedData* owner);

  using MkMLFeatures::Clone;
  void SetDefaults() override;
  MkMLFeatures* Clone(MkSharedData* owner) override;
};
