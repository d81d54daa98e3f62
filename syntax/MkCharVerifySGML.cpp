#include "syntax/MkCharVerifySGML.h"

VK_DEFINE_CLASS(MkCharVerifySGML, MkCharVerify)

MkCharVerifySGML::MkCharVerifySGML(MkSharedData* owner) {
  Init();  // fills with this class's defaults
  SetOwner(owner);
  m_delimiters = OwnerDelimiters();
}

void MkCharVerifySGML::FillDefaults() {
  // Worked out in the first table, copied into the others.
  static const Filled defaults = [this] {
    FillCommon(false);
    return KeepFill();
  }();
  TakeFill(defaults);
}
