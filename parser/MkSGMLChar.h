// One character of the class that is the clause id; a delimiter character only where it begins no delimiter.
#pragma once

#include "parser/MkSGMLData.h"

class MkSGMLChar : public MkSGMLData {
  VK_DECLARE_CLASS(MkSGMLChar)
 public:
  MkSGMLChar() = default;
  std::int16_t Recognise() override;
};
