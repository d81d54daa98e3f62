// The feature set of the SGML syntax: OMITTAG, SHORTTAG and NAMECASE GENERAL on by default.
#pragma once

#include "syntax/MkMLFeatures.h"

// Stored (when at all) as its twelve bytes twice; reading takes the second group.
class MkSGMLFeatures : public MkMLFeatures {
  VK_DECLARE_CLASS(MkSGMLFeatures)
 public:
  MkSGMLFeatures() = default;
  explicit MkSGMLFeatures(MkSharedData* owner);

  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  using MkMLFeatures::Clone;
  void SetDefaults() override;
  MkMLFeatures* Clone(MkSharedData* owner) override;
};
