// The content of an element as a whole: text split by comments, processing instructions or
// references is one text item again. Runs whenever its production was recognised.
#pragma once

#include "parser/MkXxMarkup.h"

class MkXContent : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXContent)
 public:
  MkXContent() = default;

  void Run() override { DoXCheck(); }
  // Texts join as they are added (at the unit's end, so a wide element costs no more per
  // text): only the token goes back.
  void DoXCheck() override;
  // Whether the production lies inside an attribute-value or entity-value literal: there a
  // reference stands for text of the literal, not for a part of the tree.
  bool InLiteral();
};
