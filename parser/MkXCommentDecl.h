// A comment declaration: it leaves no tokens in the tree of the production around it.
#pragma once

#include "parser/MkXxCheck.h"

class MkXCommentDecl : public MkXxCheck {
  VK_DECLARE_CLASS(MkXCommentDecl)
 public:
  MkXCommentDecl() = default;

  void DoXCheck() override { ReleaseTokens(); }
};
