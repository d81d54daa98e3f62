// Minimum data: letters, digits, specials, spaces and record ends.
#pragma once

#include "parser/MkSGMLComplexData.h"

class MkMinData : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkMinData)
 public:
  MkMinData() = default;
  std::int16_t Recognise() override;
};
