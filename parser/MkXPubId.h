// A public identifier: the minimum literal has normalised its text already.
#pragma once

#include "parser/MkXxCheck.h"

class MkXPubId : public MkXxCheck {
  VK_DECLARE_CLASS(MkXPubId)
 public:
  MkXPubId() = default;

  void DoXCheck() override;
};
