// A comment declaration: it leaves no tokens in the tree of the production around it. In XML
// its text holds no "--", does not end with "-" and holds no character XML never allows.
#pragma once

#include "parser/MkXxCheck.h"

class MkXCommentDecl : public MkXxCheck {
  VK_DECLARE_CLASS(MkXCommentDecl)
 public:
  MkXCommentDecl() = default;

  static constexpr std::int32_t kCommentTextCode = 215;

  void DoXCheck() override;
};
