// The feature set of the SGML syntax: OMITTAG, SHORTTAG and NAMECASE GENERAL on by default.
#pragma once

#include "syntax/MkMLFeatures.h"

// Stored as the base's twelve bytes and then the same twelve again; reading takes both groups
// into the same values, so the second wins. Stored files hold this form: changing it breaks them.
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
