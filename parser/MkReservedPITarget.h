// The reserved processing-instruction target ("xml"), compared without folding: once read, the
// rest of the XML declaration is read in the enclosing mode, where literals count.
#pragma once

#include "parser/MkKeywordChars.h"

class MkReservedPITarget : public MkKeywordChars {
  VK_DECLARE_CLASS(MkReservedPITarget)
 public:
  MkReservedPITarget() = default;

  std::int16_t Recognise() override;

 protected:
  bool FoldsCase() const override { return false; }
};
