// One name-start character.
#pragma once

#include "parser/MkSGMLStringData.h"

class MkNameStartChar : public MkSGMLStringData {
  VK_DECLARE_CLASS(MkNameStartChar)
 public:
  MkNameStartChar() = default;
  void Init() override;
  // Reads a single character and tests it against Init's set.
  std::int16_t Recognise() override;
};
