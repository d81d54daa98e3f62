/*
 * Builds an XML feature set from the inherited defaults, and clones one by creating it for the new
 * owner before copying the values.
 */
#include "syntax/MkXMLFeatures.h"

VK_DEFINE_CLASS(MkXMLFeatures, MkMLFeatures)

MkXMLFeatures::MkXMLFeatures(MkSharedData* owner) {
  Init();  // runs this class's defaults
  SetOwner(owner);
}

void MkXMLFeatures::SetDefaults() { MkMLFeatures::SetDefaults(); }

MkMLFeatures* MkXMLFeatures::Clone(MkSharedData* owner) {
  auto* copy = new MkXMLFeatures(owner);
  CopyValuesTo(copy);
  return copy;
}
