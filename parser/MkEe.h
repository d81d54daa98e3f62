// The end of an included entity, met once: the entity is left.
#pragma once

#include "parser/MkSGMLData.h"

class MkEe : public MkSGMLData {
  VK_DECLARE_CLASS(MkEe)
 public:
  MkEe() = default;
  std::int16_t Recognise() override;
  // No token goes up; the entity is left and only the end of all input stays in the result.
  std::int16_t Evaluate(std::int16_t result) override;
};
