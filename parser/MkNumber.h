// A number: a run of digits.
#pragma once

#include "parser/MkSGMLComplexData.h"

class MkNumber : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkNumber)
 public:
  MkNumber() = default;
  std::int16_t Recognise() override;
};
