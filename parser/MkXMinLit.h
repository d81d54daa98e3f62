// A minimum literal (a public identifier's): its data normalised, and no longer than 240 characters.
#pragma once

#include "parser/MkXxCheck.h"

class MkXMinLit : public MkXxCheck {
  VK_DECLARE_CLASS(MkXMinLit)
 public:
  MkXMinLit() = default;

  void DoXCheck() override;
};
