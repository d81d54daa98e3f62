// A character reference. In content its character joins the text at the end of the open
// element; inside a literal it becomes the reference token's text, which the literal's check
// takes in. A code point above 255 is stored as its UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXContent.h"

class MkXCharRef : public MkXContent {
  VK_DECLARE_CLASS(MkXCharRef)
 public:
  static constexpr std::int32_t kFunctionNameCode = 63;
  static constexpr std::int32_t kCharNumberCode = 64;
  static constexpr std::int32_t kNameTokenCode = 57;
  static constexpr std::int64_t kLastCodePoint = 0x10FFFF;

  MkXCharRef() = default;

  void DoXCheck() override;
  // The bytes of the character, appended to the text of the open element (or of the token
  // inside a literal).
  virtual void AddCharacter(const std::string& bytes);
  virtual void CharRefByFunctionName(MkSGMLDataToken* node);
  virtual void CharRefByNumber(MkSGMLDataToken* node);
  // The bytes of a code point; empty when it is no character of the document.
  static std::string BytesOfCodePoint(std::int64_t value);
  // Decimal or, with `hex`, hexadecimal digits; -1 when they are none or too many.
  static std::int64_t ReadNumber(const std::string& digits, bool hex);
  void AddCodePoint(std::int64_t value, MkSGMLDataToken* node, const std::string& written);
};
