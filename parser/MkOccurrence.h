// An occurrence indicator: OPT, PLUS or REP.
#pragma once

#include "parser/MkSGMLData.h"

class MkOccurrence : public MkSGMLData {
  VK_DECLARE_CLASS(MkOccurrence)
 public:
  MkOccurrence() = default;
  // The token's code is the role found.
  std::int16_t Recognise() override;
};
