// What XML allows of the characters of a UTF-8 text beyond what the character classes of a
// byte can say: the code points it never allows (the surrogates, U+FFFE, U+FFFF and above
// U+10FFFF, written as UTF-8 sequences) and the code points a name may start with or hold
// (the fifth edition's ranges). A byte that begins no well-formed sequence is left to the
// classes: the tree holds such bytes as they were read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class MkXMLChars {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The code point of the well-formed sequence at `at` and its length; length 0 when the bytes
  // there begin none (an ASCII byte is a sequence of one).
  static std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length);
  // The offset of the first sequence whose code point XML does not allow; kNone without one.
  static std::size_t FirstForbidden(std::string_view text);
  static bool IsNameStartChar(std::uint32_t code);
  static bool IsNameChar(std::uint32_t code);
  // The offset of the first sequence of above 127 that may not stand where it stands in a name
  // (a name token's first character is any name character); kNone when each may.
  static std::size_t FirstBadNameChar(std::string_view name, bool nameToken);
  // The offset of the first "&" that begins no reference ("&name;", "&#digits;", "&#xhex;");
  // kNone when each does.
  static std::size_t FirstBareAmpersand(std::string_view text);
  // The length of the reference that begins at `at` ("&" included, ";" too); 0 when none does.
  static std::size_t ReferenceLength(std::string_view text, std::size_t at);
};
