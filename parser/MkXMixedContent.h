// Mixed content as a whole. Its texts joined as they were added, at the unit's end: only the
// token goes back. Runs whenever its production was recognised.
#pragma once

#include "parser/MkXxMarkup.h"

class MkXMixedContent : public MkXxMarkup {
  VK_DECLARE_CLASS(MkXMixedContent)
 public:
  MkXMixedContent() = default;

  void Run() override { DoXCheck(); }
  void DoXCheck() override { ReleaseTokens(); }
};
