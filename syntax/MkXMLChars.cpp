/*
 * Checks UTF-8 text against the XML rules on characters, names and references. Decode is the base:
 * it turns the bytes at an offset into a code point and reports length 0 when they form no
 * sequence. The scanning functions step through a text with it, passing over undecodable bytes
 * instead of rejecting them, and return the offset of the first offender or kNone. The functions
 * keep no state and work on the caller's view.
 */
#include "syntax/MkXMLChars.h"

namespace {

// The size test comes first, so a sequence cut off by the end of the text counts as malformed and
// nothing is read past the end.
bool Continuation(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<std::uint8_t>(text[at]) & 0xC0) == 0x80;
}

// Does no bounds check of its own; Decode calls it only after Continuation has accepted the same
// offset.
std::uint32_t Bits(std::string_view text, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[at]) & 0x3F);
}

}  // namespace

// The lead byte gives the sequence length and the top bits, and each further byte adds six bits.
// C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9 with length 2. Surrogates and values above U+10FFFF are
// decoded too, which FirstForbidden depends on to find them.
std::uint32_t MkXMLChars::Decode(std::string_view text, std::size_t at, std::size_t& length) {
  // Zero until every check has passed, so each early return reports failure. Callers must test the
  // length, since a returned code of 0 can also be a real NUL byte.
  length = 0;
  if (at >= text.size()) return 0;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  std::size_t n = 0;
  std::uint32_t code = 0;
  // Smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    n = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    // A continuation byte on its own (80 to BF) or a byte from F8 up cannot lead a sequence.
    return 0;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (!Continuation(text, at + i)) return 0;
    code = code << 6 | Bits(text, at + i);
  }
  // An overlong form is no sequence: its bytes stay bytes.
  if (code < least) return 0;
  length = n;
  return code;
}

std::size_t MkXMLChars::FirstForbidden(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // ED leads U+D000 to U+DFFF, which holds the surrogates; EF leads U+F000 to U+FFFF, which
    // holds U+FFFE and U+FFFF; from F4 up a sequence can exceed U+10FFFF.
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // Only sequences led by these bytes can reach the code points looked for.
    if (lead != 0xED && lead != 0xEF && lead < 0xF4) continue;
    std::size_t length = 0;
    const std::uint32_t code = Decode(text, at, length);
    if (length == 0) continue;
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF) return at;
    // The loop adds the last step itself, so this lands on the byte after the sequence.
    at += length - 1;
  }
  return kNone;
}

bool MkXMLChars::IsNameStartChar(std::uint32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':' || c == '_';
  // The gaps between the ranges matter: U+00D7, U+00F7 and U+037E, for example, are left out and
  // may not start a name.
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool MkXMLChars::IsNameChar(std::uint32_t c) {
  if (IsNameStartChar(c)) return true;
  // Digits, "-" and "." may continue a name but not start one, so they are added here and not in
  // IsNameStartChar.
  if (c < 0x80) return (c >= '0' && c <= '9') || c == '-' || c == '.';
  return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

std::size_t MkXMLChars::FirstBadNameChar(std::string_view name, bool nameToken) {
  for (std::size_t at = 0; at < name.size(); ++at) {
    // ASCII bytes are passed over without a verdict, so kNone does not mean that the ASCII part of
    // the name is valid.
    if (static_cast<std::uint8_t>(name[at]) < 0x80) continue;
    std::size_t length = 0;
    const std::uint32_t code = Decode(name, at, length);
    if (length == 0) continue;
    // Only offset 0 of a name has the stricter rule; a name token may begin with any name
    // character.
    const bool allowed = at == 0 && !nameToken ? IsNameStartChar(code) : IsNameChar(code);
    if (!allowed) return at;
    at += length - 1;
  }
  return kNone;
}

// Checks the form only, not whether an entity is declared or a number is an allowed character.
// "&#x41;" gives 6 and "&amp;" gives 5.
std::size_t MkXMLChars::ReferenceLength(std::string_view text, std::size_t at) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (at >= text.size() || text[at] != '&') return 0;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    // Only a lowercase "x" marks hex. In "&#X41;" the scan for decimal digits stops at once, and
    // the result is 0.
    const bool hex = i + 1 < text.size() && text[i + 1] == 'x';
    i += hex ? 2 : 1;
    const std::size_t digits = i;
    while (i < text.size() && (hex ? isHex(text[i]) : isDigit(text[i]))) ++i;
    // Needs at least one digit and the closing ";", so "&#;" and an unfinished "&#65" both give 0.
    return i > digits && i < text.size() && text[i] == ';' ? i + 1 - at : 0;
  }
  const std::size_t name = i;
  while (i < text.size() && text[i] != ';') {
    std::size_t length = 0;
    const std::uint32_t code = Decode(text, i, length);
    // A byte that begins no sequence is left to the classes, as in names.
    if (length == 0 && static_cast<std::uint8_t>(text[i]) >= 0x80) {
      ++i;
      continue;
    }
    if (length == 0 || !(i == name ? IsNameStartChar(code) : IsNameChar(code))) return 0;
    i += length;
  }
  // Refuses the empty name in "&;" and a name that runs to the end of the text without ";".
  return i > name && i < text.size() ? i + 1 - at : 0;
}

// In "a & b &lt;" the first "&" is followed by a space, which cannot start a name, so the answer
// is 2.
std::size_t MkXMLChars::FirstBareAmpersand(std::string_view text) {
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1))
    if (ReferenceLength(text, at) == 0) return at;
  return kNone;
}
