// The commands that the clumps of the editing view send to their controllers and that the unit
// views take. Those the edit manager takes too are its own (MkEditCommands.h), under the
// names the views give them.
#pragma once

#include <cstdint>

#include "dtd/MkEddCommands.h"
#include "views/MkEditCommands.h"
#include "views/base/MkCommands.h"

namespace MkViewCmd {
using MkEddCmd::kShowDTD;
// An attribute of the unit changed: the start marker is built again.
inline constexpr std::int32_t kAttributeChanged = 1471;
inline constexpr std::int32_t kAttributeAction = 1473;
inline constexpr std::int32_t kEntityChanged = MkEditCmd::kMarkText;
inline constexpr std::int32_t kMakeCurrentByMarker = MkEditCmd::kMakeCurrent;
inline constexpr std::int32_t kMakeCurrentByIndicator = MkEditCmd::kMakeCurrent1818;
using MkEditCmd::kOutlineLocal;
inline constexpr std::int32_t kMakeCurrentByOutline = MkEditCmd::kMakeCurrent1834;
inline constexpr std::int32_t kExpandLocal = 1835;
inline constexpr std::int32_t kCollapseLocal = 1836;
using MkEditCmd::kToggleEmptyItem;
using MkEditCmd::kCreateNext;
inline constexpr std::int32_t kFocusAttributeValue = MkEditCmd::kFocusTarget1905;
using MkEditCmd::kRefreshRequest;
inline constexpr std::int32_t kLayoutRequest = MkEditCmd::kRefreshRequest1909;
using MkEditCmd::kDeleteReference;
inline constexpr std::int32_t kReferenceClicked = MkEditCmd::kFocusTarget1913;
inline constexpr std::int32_t kReferenceDoubleClicked = 1915;
// A reference view opens the included file's view, reading the file when needed.
inline constexpr std::int32_t kExpandReference = kReferenceDoubleClicked;
// A reference view reads its file when it has no file view yet, else applies its state again.
inline constexpr std::int32_t kRefreshReference = 1938;
inline constexpr std::int32_t kFileBreakClicked = MkEditCmd::kFocusTarget1914;
inline constexpr std::int32_t kCollapseReference = 1916;
using MkEditCmd::kNewElementBefore;
using MkEditCmd::kDeleteUnit;
using MkEditCmd::kUnitRemoved;
using MkEditCmd::kCutUnit;
using MkEditCmd::kPasteUnit;
using MkEditCmd::kCopyUnit;
using MkEditCmd::kUndo;
using MkEditCmd::kChooserFocused;
inline constexpr std::int32_t kNextSame = MkEditCmd::kWalkFirst;
using MkEddCmd::kPreviousSame;
using MkEddCmd::kStepOut;
using MkEddCmd::kStepIn;
inline constexpr std::int32_t kPreviousText = 1957;
// The walker's step to the first text inside the unit, which the chooser's Command+Right asks for.
inline constexpr std::int32_t kTextInside = MkEditCmd::kWalkLast;
// Another view removed a unit; this one rebuilds at its new current unit.
inline constexpr std::int32_t kNewCurrentElsewhere = 1951;
using MkEditCmd::kCycle;
using MkEditCmd::kCreateChild;
using MkEditCmd::kMergeUp;
using MkEditCmd::kMergeDown;
using MkEditCmd::kCycleBack;
using MkCmd::kSGMLTags;
// A paste by the text view changed the text.
inline constexpr std::int32_t kTextPasted = 1910;
// The text typed since the last report goes to the text's other views.
inline constexpr std::int32_t kTypingCommitted = 1948;
inline constexpr std::int32_t kCommandEnter = 1961;
inline constexpr std::int32_t kCommandP = 1965;
// The walker's step to the next text, which a text's Command+Right asks for.
inline constexpr std::int32_t kStepNextText = 1956;
// The Elements menu's add commands, which an item view hands the edit manager as its own.
inline constexpr std::int32_t kAddChild = MkEddCmd::kNlAddChild;
inline constexpr std::int32_t kAddBefore = MkEddCmd::kNlAddBefore;
inline constexpr std::int32_t kAddAfter = MkEddCmd::kNlAddAfter;
// A text view: its highlight goes; a click in a compound text left a range selected; the text
// was restyled at a placement; a paste is restyled one event later; it can no longer be edited.
inline constexpr std::int32_t kHighlightOff = MkEditCmd::kFocusLeaving;
inline constexpr std::int32_t kTextRangeSelected = 1939;
inline constexpr std::int32_t kRestyled = 1940;
// A compound text shows an item's text in its piece again.
inline constexpr std::int32_t kResyncPiece = 1946;
// A compound text commits what was typed into the pieces of other items, posted after the keys.
inline constexpr std::int32_t kCommitTypedPieces = 1975;
inline constexpr std::int32_t kRestylePaste = 1911;
inline constexpr std::int32_t kDisableView = 6521;
// The text's model changed: it is placed again, or the view refreshed when its height changed.
inline constexpr std::int32_t kRelayoutText = MkEditCmd::kFollowContext;
}  // namespace MkViewCmd
