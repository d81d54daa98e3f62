// The character reference of XML: decimal digits, or "x" and hexadecimal digits.
#pragma once

#include "parser/MkXCharRef.h"

class MkXCharRefXML : public MkXCharRef {
  VK_DECLARE_CLASS(MkXCharRefXML)
 public:
  MkXCharRefXML() = default;

  void DoXCheck() override;
  virtual void HexCharRef(MkSGMLDataToken* node);
};
