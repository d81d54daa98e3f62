// A data clause whose token is a composite of the markup (a name, a number): the production's
// check runs on the token before it goes to the parent.
#pragma once

#include "parser/MkSGMLData.h"

class MkSGMLComplexData : public MkSGMLData {
  VK_DECLARE_CLASS(MkSGMLComplexData)
 public:
  MkSGMLComplexData() = default;

  // A match runs the check and passes the token up; no entity is left here, and only the end
  // of all input stays in the result.
  std::int16_t Evaluate(std::int16_t result) override;
};
