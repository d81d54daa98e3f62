// The reference through which a parse reads the file it was started for: the file's own
// reference stays its user, so this one leaves the file alone when the parse ends.
#pragma once

#include "foundation/files/MkFileRef.h"

class MkMainEntityRef : public MkFileRef {
  VK_DECLARE_CLASS(MkMainEntityRef)
 public:
  MkMainEntityRef() = default;
  explicit MkMainEntityRef(MkMultiFile* file) : MkFileRef(file) {}

  void Destroy() override;
};
