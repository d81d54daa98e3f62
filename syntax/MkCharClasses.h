// The character class codes (the grammar's terminal ids), the statuses of a link walk and the
// six character groups of the character-class tables.
#pragma once

#include <cstdint>

namespace MkCharClass {
inline constexpr std::uint16_t kDigit = 251;
inline constexpr std::uint16_t kEntityEnd = 252;  // a terminal no table produces
inline constexpr std::uint16_t kLCLetter = 253;
inline constexpr std::uint16_t kSpecial = 254;
inline constexpr std::uint16_t kUCLetter = 255;
inline constexpr std::uint16_t kDataChar = 261;
inline constexpr std::uint16_t kDelimChar = 262;
inline constexpr std::uint16_t kRE = 263;
inline constexpr std::uint16_t kRS = 264;
inline constexpr std::uint16_t kSpace = 265;
inline constexpr std::uint16_t kSepChar = 266;
inline constexpr std::uint16_t kFunChar = 267;
inline constexpr std::uint16_t kMSIChar = 268;
inline constexpr std::uint16_t kMSOChar = 269;
inline constexpr std::uint16_t kMSSChar = 270;
inline constexpr std::uint16_t kLCNmChar = 271;
inline constexpr std::uint16_t kLCNmStrt = 272;
inline constexpr std::uint16_t kUCNmChar = 273;
inline constexpr std::uint16_t kUCNmStrt = 274;
inline constexpr std::uint16_t kShunned = 277;
inline constexpr std::uint16_t kNonSGML = 278;  // also an undefined code
// Statuses of a link walk, and the answer when no class applies.
inline constexpr std::uint16_t kOrdinary = 280;
inline constexpr std::uint16_t kNoClass = 281;
inline constexpr std::uint16_t kAttachedObject = 65534;
inline constexpr std::uint16_t kNonSGMLStatus = 65535;
}  // namespace MkCharClass

namespace MkCharGroup {
inline constexpr std::int16_t kNameChar = 101;
inline constexpr std::int16_t kNameStart = 102;
inline constexpr std::int16_t kDigit = 103;
inline constexpr std::int16_t kFunction = 104;
inline constexpr std::int16_t kMinimumData = 105;
inline constexpr std::int16_t kSeparator = 106;
}  // namespace MkCharGroup
