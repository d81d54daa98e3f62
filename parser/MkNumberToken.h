// A number token: a digit, then name characters.
#pragma once

#include "parser/MkSGMLComplexData.h"

class MkNumberToken : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkNumberToken)
 public:
  MkNumberToken() = default;
  std::int16_t Recognise() override;
};
