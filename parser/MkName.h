// A name: a name-start character, then name characters.
#pragma once

#include "parser/MkSGMLComplexData.h"

class MkName : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkName)
 public:
  MkName() = default;
  std::int16_t Recognise() override;
};
