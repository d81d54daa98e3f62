/*
 * Decodes one multi-byte sequence: the lead byte fixes its size and each following byte adds six
 * bits. The length stays 0 until the last check has passed, so test the length for success.
 */
#include "kit/core/vutf8.h"

char32_t vutf8Decode(std::string_view bytes, std::size_t at, std::size_t& length) {
  length = 0;
  if (at >= bytes.size()) return 0;
  unsigned char lead = static_cast<unsigned char>(bytes[at]);
  std::size_t need;
  char32_t value;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (at + need > bytes.size()) return 0;
  for (std::size_t i = 1; i < need; ++i) {
    unsigned char next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // `least` catches overlong forms: E0 80 80 decodes to 0, below the 0x800 a three-byte form must
  // reach.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  length = need;
  return value;
}
