// Kept for its code: no production of the grammars carries it. It gives its tokens back.
#pragma once

#include "parser/MkXxCheck.h"

class MkXReplaceableCharDataXML : public MkXxCheck {
  VK_DECLARE_CLASS(MkXReplaceableCharDataXML)
 public:
  MkXReplaceableCharDataXML() = default;

  void DoXCheck() override { ReleaseTokens(); }
};
