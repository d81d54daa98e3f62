// The text of an SGML comment.
#pragma once

#include "parser/MkComment.h"

class MkCommentSGML : public MkComment {
  VK_DECLARE_CLASS(MkCommentSGML)
 public:
  MkCommentSGML() = default;

  void Init() override;
};
