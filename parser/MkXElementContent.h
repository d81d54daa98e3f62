// Element content as a whole: its elements were placed as their tags came; the token goes back.
#pragma once

#include "parser/MkXContent.h"

class MkXElementContent : public MkXContent {
  VK_DECLARE_CLASS(MkXElementContent)
 public:
  MkXElementContent() = default;

  void DoXCheck() override { ReleaseTokens(); }
};
