// A separator: a run of spaces, record ends and separator characters.
#pragma once

#include "parser/MkSGMLStringData.h"

class MkSp : public MkSGMLStringData {
  VK_DECLARE_CLASS(MkSp)
 public:
  MkSp() = default;
  void Init() override;
  // A character the syntax gives no usable class counts as a separator, reported (125).
  std::int16_t Recognise() override;
};
