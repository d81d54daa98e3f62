// The numbers that name a clump's role (its tag, which is also its number in its controller's
// item list), the kinds of indicator holders and the display states clumps keep.
#pragma once

#include <cstdint>

namespace MkClumpTag {
inline constexpr std::int32_t kChooserTalker = 102;
inline constexpr std::int32_t kChooserOpening = 103;
inline constexpr std::int32_t kFileStart = 105;
inline constexpr std::int32_t kFileEnd = 106;
inline constexpr std::int32_t kBlankSpace = 108;
inline constexpr std::int32_t kChooserClosing = 109;
inline constexpr std::int32_t kAttributeName = 117;
inline constexpr std::int32_t kPicture = 121;
inline constexpr std::int32_t kOutlineBox = 124;
// The special indicators of the element-definition diagram and of the editing view.
inline constexpr std::int32_t kIndicatorFirst = 320;
inline constexpr std::int32_t kIndicatorUnknown = 320;
inline constexpr std::int32_t kIndicatorCCM = 322;
inline constexpr std::int32_t kIndicatorEmpty = 328;
inline constexpr std::int32_t kIndicatorUnsupported = 329;
inline constexpr std::int32_t kIndicatorDummyEmpty = 334;
inline constexpr std::int32_t kIndicatorLast = 335;
inline constexpr std::int32_t kStartMarker = 411;
inline constexpr std::int32_t kEndMarker = 412;
}  // namespace MkClumpTag

namespace MkHolderKind {
inline constexpr std::int16_t kDiagram = 401;
inline constexpr std::int16_t kDiagramNarrow = 402;
inline constexpr std::int16_t kEditingView = 405;
}  // namespace MkHolderKind

namespace MkClumpState {
inline constexpr std::int16_t kShown = 4;
inline constexpr std::int16_t kHidden = 5;
// Shown inside an expanded reference.
inline constexpr std::int16_t kShownInReference = 10;
inline bool IsShown(std::int16_t state) { return state == kShown || state == kShownInReference; }
}  // namespace MkClumpState
