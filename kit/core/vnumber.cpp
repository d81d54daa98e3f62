// Parsing and formatting of integer text in the normal number format.
#include "kit/core/vnumber.h"

#include <charconv>

#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"

namespace {

enum class vscanResult { Ok, NotInteger, OutOfRange };

int DigitValue(char c, vdigitSet digits) {
  if (c >= '0' && c <= '9') return c - '0';
  if (digits == vdigitSet::Decimal) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

vscanResult Scan(std::string_view text, vdigitSet digits, std::int32_t& value) {
  bool negative = false;
  std::size_t i = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return vscanResult::NotInteger;
  for (std::size_t j = i; j < text.size(); ++j) {
    if (DigitValue(text[j], digits) < 0) return vscanResult::NotInteger;
  }
  const int base = digits == vdigitSet::Decimal ? 10 : 16;
  // The magnitude is checked after every digit, so it never passes 2^31 by
  // more than one digit's worth and cannot overflow 64 bits, however long the text.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    magnitude = magnitude * base + DigitValue(text[i], digits);
    if (magnitude > limit) return vscanResult::OutOfRange;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return vscanResult::Ok;
}

// The refused text goes into the error, cut short: it may be a whole record.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t most = 40;
  if (text.size() <= most) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, most)) + "...\"";
}

}  // namespace

std::int32_t vnumberParse(std::string_view text, vdigitSet digits) {
  std::int32_t value = 0;
  switch (Scan(text, digits, value)) {
    case vscanResult::Ok:
      return value;
    case vscanResult::NotInteger:
      vraise("vnumberParse - not an integer: " + Excerpt(text));
    case vscanResult::OutOfRange:
      vraise("vnumberParse - number out of range: " + Excerpt(text));
  }
  vraise("vnumberParse - not an integer: " + Excerpt(text));
}

std::int32_t vnumberParseGuarded(std::string_view text, vdigitSet digits) {
  std::int32_t value = 0;
  return Scan(text, digits, value) == vscanResult::Ok ? value : kMkBadNumber;
}

std::string vnumberFormat(std::int64_t value) {
  char buffer[24];
  // 24 bytes hold every 64-bit value, so the conversion cannot fail.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string vnumberFormatHex(std::uint32_t value, int width) {
  char buffer[8];
  // 8 hexadecimal digits hold every 32-bit value.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
  std::string digits(buffer, end);
  if (width > static_cast<int>(digits.size())) digits.insert(0, width - digits.size(), '0');
  return digits;
}
