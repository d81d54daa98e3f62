// One function character.
#pragma once

#include "parser/MkSGMLStringData.h"

class MkFuncChar : public MkSGMLStringData {
  VK_DECLARE_CLASS(MkFuncChar)
 public:
  MkFuncChar() = default;
  void Init() override;
  // Takes a single character; a class outside Init's list fails.
  std::int16_t Recognise() override;
};
