// The command numbers the element-definition manager answers, and those it sends. Menus name
// most of them by text; the others come from the diagram's views, the navigator and the dialogs.
#pragma once

#include <cstdint>

#include "foundation/ports/MkFileCommands.h"

namespace MkEddCmd {
// Passed to the edit manager.
inline constexpr std::int32_t kEdit1099 = 1099;
inline constexpr std::int32_t kNextSame = 1952;
inline constexpr std::int32_t kPreviousSame = 1953;
inline constexpr std::int32_t kStepOut = 1954;
inline constexpr std::int32_t kStepIn = 1955;

// Taken and dropped: a dialog of the document became active, a parse failed, a focus report.
inline constexpr std::int32_t kDialogActivated = 1102;
inline constexpr std::int32_t kParseFailed = 1505;
inline constexpr std::int32_t kFocus1905 = 1905;

// The active context's current node changed.
inline constexpr std::int32_t kCurrentChanged = 1150;

// The definition window and its diagram.
inline constexpr std::int32_t kShowDTD = 1211;
inline constexpr std::int32_t kRootView1212 = 1212;
inline constexpr std::int32_t kRootView1214 = 1214;
inline constexpr std::int32_t kShowDefinitions = 1221;
inline constexpr std::int32_t kExpand = 1222;
inline constexpr std::int32_t kCollapse = 1223;
inline constexpr std::int32_t kElementInfo = 1225;
inline constexpr std::int32_t kNodeView1226 = 1226;
inline constexpr std::int32_t kRebuildDiagram = 1296;
inline constexpr std::int32_t kToggleLink = 1297;  // guiLink
inline constexpr std::int32_t kDocument1298 = 1298;
inline constexpr std::int32_t kFlip = 1299;  // Invert, guiFlip
inline constexpr std::int32_t kRefused = 1300;

// The navigator's: the keys Up, Down, Right, Left, Return, / and \ of the diagram's name field.
inline constexpr std::int32_t kNavigateUp = 1301;
inline constexpr std::int32_t kNavigateDown = 1302;
inline constexpr std::int32_t kNavigateRight = 1303;
inline constexpr std::int32_t kNavigateLeft = 1304;
inline constexpr std::int32_t kNavigateReturn = 1305;
inline constexpr std::int32_t kCycle = 1960;
inline constexpr std::int32_t kCycleBackward = 1967;

// Comments, aliases, the top level.
inline constexpr std::int32_t kElementComment = 1350;
inline constexpr std::int32_t kCreateAlias = 1352;
inline constexpr std::int32_t kAlias = 1353;
inline constexpr std::int32_t kDoctypeComment = 1354;
inline constexpr std::int32_t kRootCurrent = 1360;
inline constexpr std::int32_t kRefreshLater = 1363;
inline constexpr std::int32_t kSetTopLevel = 1370;
inline constexpr std::int32_t kSetTopLevelOnly = 1371;
inline constexpr std::int32_t kUaApply = 1451;

// Styles.
inline constexpr std::int32_t kFormatSet = 1362;
inline constexpr std::int32_t kLocalStyle = 1369;
inline constexpr std::int32_t kElementMatchChanged = 1401;
inline constexpr std::int32_t kStyleChanged = 1402;
inline constexpr std::int32_t kStyleMatchChanged = 1403;
inline constexpr std::int32_t kStSetStyle = 1421;
inline constexpr std::int32_t kStDelete = 1425;
inline constexpr std::int32_t kTtSetStyle = 1432;
inline constexpr std::int32_t kTtDeleteStyle = 1433;
using MkFileCmd::kOutputCSS;
inline constexpr std::int32_t kOutputVarek = 3151;

// The document was read.
inline constexpr std::int32_t kParseComplete = 1509;

// The new-element dialog: open, cancel, and its three add buttons, from the dialog and from the
// editing view (which also inserts an instance).
inline constexpr std::int32_t kCreateEl = 1839;
inline constexpr std::int32_t kNlCancel = 1840;
inline constexpr std::int32_t kNlAddChild = 1841;
inline constexpr std::int32_t kNlAddChildInsert = 1842;
inline constexpr std::int32_t kNlAddBefore = 1851;
inline constexpr std::int32_t kNlAddBeforeInsert = 1852;
inline constexpr std::int32_t kNlAddAfter = 1853;
inline constexpr std::int32_t kNlAddAfterInsert = 1854;

// Posted to the edit manager for 1363.
inline constexpr std::int32_t kEditRefresh = 1908;
}  // namespace MkEddCmd
