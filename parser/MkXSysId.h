// A system identifier: no longer than the syntax's LITLEN.
#pragma once

#include "parser/MkXxCheck.h"

class MkXSysId : public MkXxCheck {
  VK_DECLARE_CLASS(MkXSysId)
 public:
  MkXSysId() = default;

  void DoXCheck() override;
};
