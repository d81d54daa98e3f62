// The text of an XML comment.
#pragma once

#include "parser/MkComment.h"

class MkCommentXML : public MkComment {
  VK_DECLARE_CLASS(MkCommentXML)
 public:
  MkCommentXML() = default;

  void Init() override;
};
