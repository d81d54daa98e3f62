// The command numbers a view of the element-definition diagram takes: a space of its own, whose
// numbers the element-definition manager's menu commands also use for other things.
#pragma once

#include <cstdint>

namespace MkDiagramCmd {
// Build its views, the node picked, select it, take the focus.
inline constexpr std::int32_t kBuildViews = 1221;
inline constexpr std::int32_t kPickNode = 1241;
inline constexpr std::int32_t kSelectNode = 1251;
inline constexpr std::int32_t kFocusView = 1252;
}  // namespace MkDiagramCmd
