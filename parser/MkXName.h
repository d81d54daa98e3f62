// A name, number, name token or number token: no longer than the syntax's NAMELEN, and in XML
// made of the characters XML allows there.
#pragma once

#include "parser/MkXxCheck.h"

class MkXName : public MkXxCheck {
  VK_DECLARE_CLASS(MkXName)
 public:
  MkXName() = default;

  static constexpr std::int32_t kNameTokenCode = 57;
  static constexpr std::int32_t kNumberTokenCode = 58;

  void DoXCheck() override;

 private:
  void CheckXMLName(MkSGMLDataToken* token);
};
