/*
 * Specialises the feature set with SGML defaults and with a stored form that holds the values
 * twice.
 */
#include "syntax/MkSGMLFeatures.h"

#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkSGMLFeatures, MkMLFeatures)

static MkClassIdRegistrar s_idSGMLFeatures{MkSyntaxClassId::kSGMLFeatures, &MkMakeObject<MkSGMLFeatures>};

MkSGMLFeatures::MkSGMLFeatures(MkSharedData* owner) {
  Init();  // runs this class's defaults
  SetOwner(owner);
}

void MkSGMLFeatures::Read(MkStream& stream) {
  MkMLFeatures::Read(stream);
  // Takes the second group over the values the base just read; without it the stream would stand
  // twelve bytes short of the next object.
  ReadValues(stream);
}

void MkSGMLFeatures::Write(MkStream& stream) {
  MkMLFeatures::Write(stream);
  WriteValues(stream);
}

void MkSGMLFeatures::SetDefaults() {
  // The base defaults go first, so that the three settings below have the last word.
  MkMLFeatures::SetDefaults();
  SetFeature(kOMITTAG, 1);
  SetFeature(kSHORTTAG, 1);
  SetFeature(kNamecaseGeneral, 1);
}

MkMLFeatures* MkSGMLFeatures::Clone(MkSharedData* owner) {
  auto* copy = new MkSGMLFeatures(owner);
  CopyValuesTo(copy);
  return copy;
}
