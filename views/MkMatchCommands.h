// The command numbers and control kinds of the style match dialogs: the menu commands that open
// them, the broadcasts among the controls of one match data, and the dialogs' own buttons.
#pragma once

#include <cstdint>

namespace MkMatchCmd {
// The match data changed (its clients are told so by the shared data).
inline constexpr std::int32_t kDataChanged = 1101;
// The dialog became the active window.
inline constexpr std::int32_t kDialogActivated = 1102;
// The menu commands that open the three dialogs.
inline constexpr std::int32_t kFormatSet = 1362;
inline constexpr std::int32_t kDefaultStyles = 1366;
inline constexpr std::int32_t kLocalStyle = 1369;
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
inline constexpr std::int32_t kStSetStyle = 1421;
inline constexpr std::int32_t kStDelete = 1425;
inline constexpr std::int32_t kTtSetStyle = 1432;
inline constexpr std::int32_t kTtDeleteStyle = 1433;
}  // namespace MkMatchCmd

namespace MkMatchKind {
// The elements of the DTD and their element kinds.
inline constexpr std::int32_t kElements = 13;
// The built-in element kinds and the default styles.
inline constexpr std::int32_t kDefaultStyles = 22;
// The elements of one document and its local styles.
inline constexpr std::int32_t kLocalStyles = 27;
}  // namespace MkMatchKind
