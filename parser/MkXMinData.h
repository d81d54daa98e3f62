// The minimum data of a literal: what follows it must close the literal (103).
#pragma once

#include "parser/MkXxCheck.h"

class MkXMinData : public MkXxCheck {
  VK_DECLARE_CLASS(MkXMinData)
 public:
  MkXMinData() = default;

  void DoXCheck() override;
};
