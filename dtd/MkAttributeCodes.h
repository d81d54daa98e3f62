// The codes of attribute definitions that the parser, the dialogs, the attribute manager and the
// DTD writer share: declared values and default kinds. Both are stored in documents: changing
// a value breaks stored files.
#pragma once

#include <cstdint>

namespace MkDeclaredValue {
inline constexpr std::int16_t kCData = 501;
inline constexpr std::int16_t kEntity = 502;
inline constexpr std::int16_t kEntities = 503;
inline constexpr std::int16_t kId = 504;
inline constexpr std::int16_t kIdRef = 505;
inline constexpr std::int16_t kIdRefs = 506;
inline constexpr std::int16_t kName = 507;
inline constexpr std::int16_t kNames = 508;
inline constexpr std::int16_t kNmToken = 509;
inline constexpr std::int16_t kNmTokens = 510;
inline constexpr std::int16_t kNumber = 511;
inline constexpr std::int16_t kNumbers = 512;
inline constexpr std::int16_t kNuToken = 513;
inline constexpr std::int16_t kNuTokens = 514;
inline constexpr std::int16_t kNotation = 515;
// A name token group: no keyword, the group itself.
inline constexpr std::int16_t kNameGroup = 516;
}  // namespace MkDeclaredValue

namespace MkDefaultKind {
inline constexpr std::int16_t kFixed = 602;     // "#FIXED" with a default value
inline constexpr std::int16_t kRequired = 603;  // "#REQUIRED"
inline constexpr std::int16_t kCurrent = 604;   // "#CURRENT"
inline constexpr std::int16_t kConref = 605;    // "#CONREF"
inline constexpr std::int16_t kImplied = 606;   // "#IMPLIED"
// A default value without keyword; also what a document without a DTD gives its attributes.
inline constexpr std::int16_t kValue = 607;
}  // namespace MkDefaultKind
