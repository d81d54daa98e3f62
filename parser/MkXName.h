// A name, number, name token or number token: no longer than the syntax's NAMELEN.
#pragma once

#include "parser/MkXxCheck.h"

class MkXName : public MkXxCheck {
  VK_DECLARE_CLASS(MkXName)
 public:
  MkXName() = default;

  void DoXCheck() override;
};
