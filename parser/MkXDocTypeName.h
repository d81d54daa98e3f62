// The document type name: its element, made when needed, becomes the document element as soon
// as the name is read.
#pragma once

#include "parser/MkXxCheck.h"

class MkXDocTypeName : public MkXxCheck {
  VK_DECLARE_CLASS(MkXDocTypeName)
 public:
  MkXDocTypeName() = default;

  void DoXCheck() override;
};
