// The SGML declaration: of all it declares only its quantity set takes effect, through the
// quantity set's own check; the declaration itself leaves nothing behind.
#pragma once

#include "parser/MkXxDecl.h"

class MkXSGMLDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXSGMLDecl)
 public:
  MkXSGMLDecl() = default;

  void DoXCheck() override { ReleaseTokens(); }
};
