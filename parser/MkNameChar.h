// A run of name characters.
#pragma once

#include "parser/MkSGMLStringData.h"

class MkNameChar : public MkSGMLStringData {
  VK_DECLARE_CLASS(MkNameChar)
 public:
  MkNameChar() = default;
  void Init() override;
};
