/*
 * Turns a character reference, written as a number or as a function name, into the bytes of its
 * character. A number passes through ReadNumber and BytesOfCodePoint, a function name is looked up
 * in the document syntax and gives one byte. Both ways end in AddCharacter, which puts the bytes
 * into the reference token or the open element's text. A reference that yields no character is
 * reported and does not reach it.
 */
#include "parser/MkXCharRef.h"

#include <algorithm>
#include <string_view>

#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXCharRef, MkXContent)

void MkXCharRef::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  if (!token) return;
  if (MkSGMLDataToken* name = FindFirst(token, kFunctionNameCode)) {
    CharRefByFunctionName(name);
  } else if (MkSGMLDataToken* number = FindFirst(token, kCharNumberCode)) {
    CharRefByNumber(number);
  }
}

std::int64_t MkXCharRef::ReadNumber(const std::string& digits, bool hex) {
  if (digits.empty()) return -1;
  // Leading zeros add nothing to the value, however many a reference writes.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  // Twelve digits keep the value well inside 64 bits: in hexadecimal they reach at most 2^48 - 1.
  // For "000" the start is held at the last zero, so one digit is left and the result is 0.
  if (digits.size() - first > 12) return -1;
  std::int64_t value = 0;
  for (char c : std::string_view(digits).substr(first)) {
    std::int32_t digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // One character outside the base refuses the whole number: "4G" gives -1, not 4.
    if (digit < 0) return -1;
    value = value * (hex ? 16 : 10) + digit;
  }
  return value;
}

std::string MkXCharRef::BytesOfCodePoint(std::int64_t value) {
  // The characters XML allows: tab, line feed, carriage return and the rest from space on,
  // without the surrogates and the two non-characters at the end of the first plane.
  const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                       (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= kLastCodePoint);
  std::string bytes;
  if (!allowed) return bytes;
  const auto v = static_cast<std::uint32_t>(value);
  // Values up to 255 become one raw byte, not UTF-8: 233 gives the single byte E9.
  if (v <= 0xFF) {
    bytes.push_back(static_cast<char>(v));
  } else if (v <= 0x7FF) {
    bytes.push_back(static_cast<char>(0xC0 | (v >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else if (v <= 0xFFFF) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    bytes.push_back(static_cast<char>(0xE0 | (v >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xF0 | (v >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  }
  return bytes;
}

void MkXCharRef::AddCodePoint(std::int64_t value, MkSGMLDataToken* node, const std::string& written) {
  // The -1 of an unreadable number and a code point that is not allowed both end as empty bytes,
  // and so in the same report.
  const std::string bytes = value < 0 ? std::string() : BytesOfCodePoint(value);
  if (bytes.empty()) {
    ReportErrorWithArgs(MkContentError::kBadCharNumber, node, MkSeverity::kFatal, {written});
    return;
  }
  AddCharacter(bytes);
}

void MkXCharRef::CharRefByNumber(MkSGMLDataToken* node) {
  const std::string digits = StringOf(node);
  AddCodePoint(ReadNumber(digits, false), node, digits);
}

void MkXCharRef::CharRefByFunctionName(MkSGMLDataToken* node) {
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  MkHandle* name = TextOf(node);
  const std::uint8_t code = syntax && name ? syntax->CodeOfName(name) : 0;
  // Zero means that no character was found, so a function character with code 0 cannot be referred
  // to by name.
  if (code == 0) {
    ReportErrorWithArgs(MkContentError::kBadFunctionName, node, MkSeverity::kFatal, {StringOf(node)});
    return;
  }
  AddCharacter(std::string(1, static_cast<char>(code)));
}

void MkXCharRef::AddCharacter(const std::string& bytes) {
  MkSGMLDataToken* token = GetTokenTree();
  if (InLiteral()) {
    // The reference stands for its character in the literal's text.
    if (token) {
      // With its children gone the token is a leaf, and a walk over the literal such as
      // AppendValueText reads a leaf's own text.
      token->ReleaseChildren(GetParseClassMgr());
      token->SetText(bytes);
    }
    return;
  }
  if (CurrentUnit()) {
    AddChars(bytes);
  } else {
    ReportErrorAtToken(MkContentError::kDataOutsideElement, token, WellFormednessSeverity());
  }
  // Only the content case gets here; in a literal the token has to stay, because it carries the
  // text.
  ReleaseTokens();
}
