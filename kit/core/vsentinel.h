// The system's marker values, one name each, shared by every floor (the kit's
// own number parse answers one of them).
//
// Stored formats fix two of them: 777 is written into saved documents for an
// element id, code, occurrence or value that is not set, and 9999 is the class
// id of an object that is not persistent. Changing either breaks files already
// saved. -7777 is only ever an answer, never stored.
#pragma once

#include <cstdint>

// A code, id or size that is not set; also the code of every raised failure.
inline constexpr std::int32_t kMkUnset = 777;
// The answer of a failed number conversion.
inline constexpr std::int32_t kMkBadNumber = -7777;
// "None" for indexes, colours and class ids.
inline constexpr std::int16_t kMkNone = 9999;
