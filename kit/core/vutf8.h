// Text is stored as bytes and taken as UTF-8 where it can be: the one rule for what is a
// well-formed sequence, shared by the views that show text and the writers of UTF-8 files, so
// that a byte shown on its own is also the byte a file writes as a reference.
#pragma once

#include <cstddef>
#include <string_view>

// The code point of the well-formed UTF-8 sequence of two to four bytes at `at`, with its
// length; length 0 (and code 0) when the bytes there are not one: ASCII, a lone or stray byte,
// a truncated sequence, an overlong form, a surrogate, or a value above 0x10FFFF.
char32_t vutf8Decode(std::string_view bytes, std::size_t at, std::size_t& length);
