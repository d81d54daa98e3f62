// The root of the system's own classes: adds nothing to the kit root but the
// release of an owned object.
#pragma once

#include "kit/core/vinstance.h"

class MkObject : public vinstance {
  VK_DECLARE_CLASS(MkObject)
 public:
  MkObject() = default;

  // Deletes `object` when it is set; every owner releases through this.
  static void Delete(vinstance* object) { delete object; }
};
