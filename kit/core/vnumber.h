// Integers as text in the kit's normal number format: one optional sign,
// then digits of one digit set, nothing else, read as a signed 32-bit value.
#pragma once

#include <cstdint>

#include "kit/core/vsentinel.h"
#include <string>
#include <string_view>

enum class vdigitSet { Decimal, Hexadecimal };

// What the guarded parse answers for a text it refuses.

// The value of the whole text. No white space is skipped; an empty text, a
// lone sign, any other character (a fraction's point, a "0x" prefix, a zero
// byte) and a value outside INT32_MIN..INT32_MAX raise vargumentError (code
// 777). Hexadecimal digits are 0-9, a-f and A-F; "-80000000" is the least.
std::int32_t vnumberParse(std::string_view text, vdigitSet digits = vdigitSet::Decimal);

// vnumberParse, answering kMkBadNumber (-7777) instead of raising.
std::int32_t vnumberParseGuarded(std::string_view text, vdigitSet digits = vdigitSet::Decimal);

// Decimal text, with '-' for a negative value.
std::string vnumberFormat(std::int64_t value);

// Lower-case hexadecimal text of the 32-bit pattern, zero-padded on the left
// to at least `width` digits.
std::string vnumberFormatHex(std::uint32_t value, int width = 0);
