// An end tag: it closes the open element it names. XML omits no tags: the name must be the
// open element's, and the element's content must be complete.
#pragma once

#include "parser/MkXTag.h"

class MkXEndTag : public MkXTag {
  VK_DECLARE_CLASS(MkXEndTag)
 public:
  MkXEndTag() = default;

  virtual void CheckEndTag();
};
