// A name token: a run of name characters.
#pragma once

#include "parser/MkSGMLComplexData.h"

class MkNameToken : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkNameToken)
 public:
  MkNameToken() = default;
  std::int16_t Recognise() override;
};
