// The data of an XML processing instruction.
#pragma once

#include "parser/MkCharData.h"

class MkPIData : public MkCharData {
  VK_DECLARE_CLASS(MkPIData)
 public:
  MkPIData() = default;

  void Init() override;
};
