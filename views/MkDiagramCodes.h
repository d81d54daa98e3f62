// The numbers of the element-definition diagram: the tags of a box's items (each also its number
// in the box's item list), the box's display states, and the commands its name tag sends it.
#pragma once

#include <cstdint>

namespace MkDiagramTag {
inline constexpr std::int32_t kRepeatNear = 301;
inline constexpr std::int32_t kRepeatFar = 302;
inline constexpr std::int32_t kConnectorChoice = 303;
inline constexpr std::int32_t kConnectorAllOf = 304;
inline constexpr std::int32_t kConnectorSequence = 305;
inline constexpr std::int32_t kDetailStyle = 306;
inline constexpr std::int32_t kDetailKind = 307;
inline constexpr std::int32_t kDetailContent = 308;
inline constexpr std::int32_t kFrame = 309;
inline constexpr std::int32_t kNameTag = 313;
// The content indicators the layout places; 320, 330 and 335 are made but never placed.
inline constexpr std::int32_t kPlacedIndicatorFirst = 321;
inline constexpr std::int32_t kPlacedIndicatorLast = 329;
inline constexpr std::int32_t kIndicatorComment = 331;
inline constexpr std::int32_t kIndicatorAttributes = 332;
inline constexpr std::int32_t kIndicatorCommentAndAttributes = 333;
// No tag: a flag or connector the diagram has no item for.
inline constexpr std::int32_t kNone = 777;
}  // namespace MkDiagramTag

namespace MkDiagramState {
inline constexpr std::int16_t kHidden = 1;
inline constexpr std::int16_t kCollapsed = 2;
inline constexpr std::int16_t kExpanded = 3;
}  // namespace MkDiagramState

namespace MkDiagramCmd {
// A single click on a name tag, which changes nothing; a double click opens or closes the box.
inline constexpr std::int32_t kClick = 1201;
inline constexpr std::int32_t kDoubleClick = 1202;
inline constexpr std::int32_t kShowName = 1207;
}  // namespace MkDiagramCmd
