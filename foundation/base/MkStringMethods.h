// Helpers on kit strings (byte strings) that the string object and many
// other classes share. Every string answered is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/MkOwner.h"

class MkHandle;

namespace MkStringMethods {

// The decimal text of n. Every integer written as text goes through it.
std::string FromInt(std::int32_t n);
// A new MkHandle holding FromInt(n).
MkOwner<MkHandle> NewStringFromInt(std::int32_t n);

// Grows `text` by the one byte; answers it.
std::string& AppendChar(std::string& text, char c);
std::string FromChar(char c);
// Non-overlapping occurrences, left to right; 0 for an empty pattern.
std::int32_t CountOccurrences(std::string_view pattern, std::string_view text);
// `count` bytes from the 0-based `start`; only the bytes the text has, so a
// range beyond the end answers a shorter string (empty past the end).
std::string Substring(std::string_view text, std::size_t start, std::size_t count);
// A new text with every occurrence of `from` replaced by `to`, left to
// right; an empty `from` replaces nothing.
std::string ReplaceAll(std::string_view from, std::string_view to, std::string_view text);
// Replaces the first occurrence of `from` in place; answers `text`, unchanged
// when `from` is empty or absent.
std::string& ReplaceFirst(std::string_view from, std::string_view to, std::string& text);
// Deletes a kit string made with new; null is ignored.
void Destroy(std::string* text);

}  // namespace MkStringMethods
