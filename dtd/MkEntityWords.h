// The reserved names an entity or notation declaration is written with, by their numbers in the
// document syntax's reserved words.
#pragma once

#include <cstdint>

namespace MkEntityWord {
inline constexpr std::int16_t kEntity = 612;
inline constexpr std::int16_t kNdata = 628;
inline constexpr std::int16_t kPublic = 640;
inline constexpr std::int16_t kSystem = 652;
}  // namespace MkEntityWord
