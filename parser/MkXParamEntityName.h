// The name of a parameter entity being declared, held to the syntax's name length less the
// length of the reference's opening delimiter, which a reference to it adds.
#pragma once

#include "parser/MkXxCheck.h"

class MkXParamEntityName : public MkXxCheck {
  VK_DECLARE_CLASS(MkXParamEntityName)
 public:
  // The quantity of names' length, and the delimiter that opens a parameter entity reference.
  static constexpr std::int32_t kNameLengthQuantity = 10;
  static constexpr std::int16_t kPeroRole = 521;

  MkXParamEntityName() = default;

  void DoXCheck() override;
};
