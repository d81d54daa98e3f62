// The output codes: the command numbers of the generators, passed down the document tree
// unchanged, and the code the editing view asks element tags with.
#pragma once

#include <cstdint>

namespace MkOutputCode {
inline constexpr std::int32_t kSGML = 3009;
inline constexpr std::int32_t kSGMLAlt = 3014;
inline constexpr std::int32_t kHTML = 3114;
inline constexpr std::int32_t kText = 3122;
inline constexpr std::int32_t kTeX = 3123;
inline constexpr std::int32_t kMathematica = 3124;
inline constexpr std::int32_t kXML = 3126;
inline constexpr std::int32_t kXMLAlt = 3127;
// The tags the editing view shows.
inline constexpr std::int32_t kEditView = 6520;
}  // namespace MkOutputCode
