// The character classes of the SGML reference concrete syntax.
#pragma once

#include "syntax/MkCharVerify.h"

class MkCharVerifySGML : public MkCharVerify {
  VK_DECLARE_CLASS(MkCharVerifySGML)
 public:
  MkCharVerifySGML() = default;
  // The delimiters link is taken from the owner (its document syntax).
  explicit MkCharVerifySGML(MkSharedData* owner);

  void FillDefaults() override;
};
