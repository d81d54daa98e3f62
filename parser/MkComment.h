// The text of a comment.
#pragma once

#include "parser/MkCharData.h"

class MkComment : public MkCharData {
  VK_DECLARE_CLASS(MkComment)
 public:
  MkComment() = default;
};
