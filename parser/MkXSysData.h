// The data of a system identifier, flattened into one text in its token.
#pragma once

#include "parser/MkXxCheck.h"

class MkXSysData : public MkXxCheck {
  VK_DECLARE_CLASS(MkXSysData)
 public:
  MkXSysData() = default;

  void DoXCheck() override;
};
