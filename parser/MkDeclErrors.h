// The error numbers the declaration checks report. Numbers up to 100 are entries of string
// list 1205, higher ones entry (number - 100) of list 1206.
#pragma once

#include <cstdint>

namespace MkDeclError {
inline constexpr std::int32_t kNameTwice = 1;
inline constexpr std::int32_t kNameTooLong = 2;
inline constexpr std::int32_t kMixedConnectors = 4;
inline constexpr std::int32_t kTooManyTokens = 5;
inline constexpr std::int32_t kGroupAcrossEntities = 6;
inline constexpr std::int32_t kConnectorAtEntityEdge = 7;
inline constexpr std::int32_t kDocumentElementUndeclared = 8;
inline constexpr std::int32_t kPublicIdTooLong = 9;
inline constexpr std::int32_t kSystemIdTooLong = 10;
inline constexpr std::int32_t kLiteralTooLong = 11;
inline constexpr std::int32_t kEmptyEndTagKept = 17;
inline constexpr std::int32_t kEmptyStartTagOmitted = 18;
inline constexpr std::int32_t kMinimizationMissing = 24;
inline constexpr std::int32_t kBadName = 101;
inline constexpr std::int32_t kBadCharacter = 102;
inline constexpr std::int32_t kNotMinimumData = 103;
inline constexpr std::int32_t kUnknownQuantity = 105;
inline constexpr std::int32_t kElementDeclaredTwice = 108;
inline constexpr std::int32_t kDefaultRefused = 123;
inline constexpr std::int32_t kMissingPart = 124;
// A quantity's value that does not fit 32 bits: the default stays.
inline constexpr std::int32_t kQuantityTooLarge = 145;
}  // namespace MkDeclError

// The public identifier's limit is the standard's own, not the syntax's literal length.
namespace MkDeclLimit {
inline constexpr std::int32_t kPublicIdLength = 240;
}  // namespace MkDeclLimit
