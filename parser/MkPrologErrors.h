// The error numbers the checks of parameter entities, marked sections and external files
// report. Numbers up to 100 are entries of string list 1205, higher ones entry (number - 100)
// of list 1206.
#pragma once

#include <cstdint>

namespace MkPrologError {
inline constexpr std::int32_t kParamEntityNameTooLong = 3;
inline constexpr std::int32_t kIgnoreUnterminated = 22;
inline constexpr std::int32_t kUndeclaredParamEntity = 106;
// The file of an external entity nowhere to be found or read.
inline constexpr std::int32_t kEntityFileUnreadable = 144;
}  // namespace MkPrologError
