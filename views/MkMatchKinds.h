// The kinds of the style match controls: which data a match dialog pairs. A space of its own, apart
// from the command numbers of the dialogs (MkMatchCommands.h).
#pragma once

#include <cstdint>

namespace MkMatchKind {
// The elements of the DTD and their element kinds.
inline constexpr std::int32_t kElements = 13;
// The built-in element kinds and the default styles.
inline constexpr std::int32_t kDefaultStyles = 22;
// The elements of one document and its local styles.
inline constexpr std::int32_t kLocalStyles = 27;
}  // namespace MkMatchKind
