// A declaration separator: it leaves no tokens in the tree of the production around it.
#pragma once

#include "parser/MkXxCheck.h"

class MkXDs : public MkXxCheck {
  VK_DECLARE_CLASS(MkXDs)
 public:
  MkXDs() = default;

  void DoXCheck() override { ReleaseTokens(); }
};
