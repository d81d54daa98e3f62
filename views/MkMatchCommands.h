// The command numbers of the style match dialogs: the menu commands that open them, the
// broadcasts among the controls of one match data, and the dialogs' own buttons. Their control
// kinds are another space (MkMatchKinds.h).
#pragma once

#include <cstdint>

#include "dtd/MkEddCommands.h"
#include "views/MkMatchKinds.h"
#include "views/base/MkCommands.h"

namespace MkMatchCmd {
// The match data changed (its clients are told so by the shared data).
inline constexpr std::int32_t kDataChanged = 1101;
// The dialog became the active window.
using MkEddCmd::kDialogActivated;
// The menu commands that open the three dialogs.
using MkEddCmd::kFormatSet;
using MkCmd::kDefaultStyles;
using MkEddCmd::kLocalStyle;
// The command bases, each also the broadcast a link sends to the other controls.
inline constexpr std::int32_t kBaseElements = 1401;
inline constexpr std::int32_t kBaseDefaultStyles = 1402;
inline constexpr std::int32_t kBaseLocalStyles = 1403;
inline constexpr std::int32_t kBaseOther = 1000;
inline constexpr std::int32_t kSmLink = 1411;
inline constexpr std::int32_t kSmDone = 1412;
inline constexpr std::int32_t kSmRefresh = 1415;
// A row picked in the dialog's left list, and in its right list.
inline constexpr std::int32_t kSmLeftPicked = 1417;
inline constexpr std::int32_t kSmRightPicked = 1418;
using MkEddCmd::kStSetStyle;
using MkEddCmd::kStDelete;
using MkEddCmd::kTtSetStyle;
using MkEddCmd::kTtDeleteStyle;
}  // namespace MkMatchCmd
