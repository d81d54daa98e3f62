// The SGML declaration: of all it declares only its quantity set takes effect, through the
// quantity set's own check. Its text is kept with the DTD model, so that saved SGML reads back
// under the same declaration.
#pragma once

#include "parser/MkXxDecl.h"

class MkXSGMLDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXSGMLDecl)
 public:
  MkXSGMLDecl() = default;

  // Keeps the text between MDO and MDC as the model's first DTD text.
  void DoXCheck() override;
};
