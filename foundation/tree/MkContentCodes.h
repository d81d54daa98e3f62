// The numbers of a content model: content types, group connectors and occurrence codes.
#pragma once

#include <cstdint>

// 777 marks a value that is not set in every family.

namespace MkContentType {
inline constexpr std::int32_t kPCData = 1;      // "(#PCDATA)" only
inline constexpr std::int32_t kRCData = 2;      // declared content RCDATA
inline constexpr std::int32_t kCData = 3;       // declared content CDATA
inline constexpr std::int32_t kModelGroup = 4;  // a group, or a model being built
inline constexpr std::int32_t kMixed = 5;       // character data and elements
inline constexpr std::int32_t kEmpty = 7;
inline constexpr std::int32_t kUndeclared = 8;  // used but never declared
inline constexpr std::int32_t kMixedGroup = 10; // a group whose model also admits character data
}  // namespace MkContentType

namespace MkConnector {
inline constexpr std::int32_t kSingle = 2000;  // one element, or declared content
inline constexpr std::int32_t kSequence = 2100;  // ","
inline constexpr std::int32_t kAllOf = 2200;     // "&"
inline constexpr std::int32_t kChoice = 2300;    // "|"
}  // namespace MkConnector

namespace MkOccurrence {
inline constexpr std::int32_t kOptional = 1001;    // "?"
inline constexpr std::int32_t kZeroOrMore = 1002;  // "*"
inline constexpr std::int32_t kOnce = 1003;
inline constexpr std::int32_t kOneOrMore = 1004;   // "+"
}  // namespace MkOccurrence
