// The commands that the clumps of the editing view send to their controllers and that the unit
// views take, besides the edit manager's own (MkEditCommands.h).
#pragma once

#include <cstdint>

namespace MkViewCmd {
inline constexpr std::int32_t kShowDTD = 1211;
// An attribute of the unit changed: the start marker is built again.
inline constexpr std::int32_t kAttributeChanged = 1471;
inline constexpr std::int32_t kAttributeAction = 1473;
inline constexpr std::int32_t kEntityChanged = 1801;
inline constexpr std::int32_t kMakeCurrentByMarker = 1817;
inline constexpr std::int32_t kMakeCurrentByIndicator = 1818;
inline constexpr std::int32_t kOutlineLocal = 1824;
inline constexpr std::int32_t kMakeCurrentByOutline = 1834;
inline constexpr std::int32_t kExpandLocal = 1835;
inline constexpr std::int32_t kCollapseLocal = 1836;
inline constexpr std::int32_t kToggleEmptyItem = 1811;
inline constexpr std::int32_t kCreateNext = 1903;
inline constexpr std::int32_t kFocusAttributeValue = 1905;
inline constexpr std::int32_t kRefreshRequest = 1906;
inline constexpr std::int32_t kLayoutRequest = 1909;
inline constexpr std::int32_t kDeleteReference = 1912;
inline constexpr std::int32_t kReferenceClicked = 1913;
inline constexpr std::int32_t kReferenceDoubleClicked = 1915;
inline constexpr std::int32_t kNewElementBefore = 1917;
inline constexpr std::int32_t kDeleteUnit = 1918;
inline constexpr std::int32_t kUnitRemoved = 1919;
inline constexpr std::int32_t kCutUnit = 1920;
inline constexpr std::int32_t kPasteUnit = 1921;
inline constexpr std::int32_t kCopyUnit = 1922;
inline constexpr std::int32_t kUndo = 1923;
inline constexpr std::int32_t kChooserFocused = 1924;
inline constexpr std::int32_t kNextSame = 1952;
inline constexpr std::int32_t kPreviousSame = 1953;
inline constexpr std::int32_t kStepOut = 1954;
inline constexpr std::int32_t kStepIn = 1955;
inline constexpr std::int32_t kPreviousText = 1957;
inline constexpr std::int32_t kNextText = 1958;
// Another view removed a unit; this one rebuilds at its new current unit.
inline constexpr std::int32_t kNewCurrentElsewhere = 1951;
inline constexpr std::int32_t kCycle = 1960;
inline constexpr std::int32_t kCreateChild = 1962;
inline constexpr std::int32_t kMergeUp = 1963;
inline constexpr std::int32_t kMergeDown = 1964;
inline constexpr std::int32_t kCycleBack = 1967;
inline constexpr std::int32_t kSGMLTags = 1365;
// A paste by the text view changed the text.
inline constexpr std::int32_t kTextPasted = 1910;
// The text typed since the last report goes to the text's other views.
inline constexpr std::int32_t kTypingCommitted = 1948;
inline constexpr std::int32_t kDeleteCurrent = 1918;
inline constexpr std::int32_t kCommandEnter = 1961;
inline constexpr std::int32_t kCommandP = 1965;
// The walker's step to the next text, which a text's Command+Right asks for.
inline constexpr std::int32_t kStepNextText = 1956;
}  // namespace MkViewCmd
