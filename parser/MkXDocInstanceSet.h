// The SGML document instance set as a whole: its parts have done their work by the time it is
// recognised, so it acts on nothing, with or without tokens.
#pragma once

#include "parser/MkXxMarkup.h"

class MkXDocInstanceSet : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXDocInstanceSet)
 public:
  MkXDocInstanceSet() = default;

  // Also without a token tree.
  void Run() override { DoXCheck(); }
  void DoXCheck() override {}
};
