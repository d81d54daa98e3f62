// The command numbers the edit manager answers, posts or hands on, beside those the shell names
// (app/MkCommands.h): the view tree's, the position's, the undo records' and the edit commands.
#pragma once

#include <cstdint>

#include "dtd/MkEddCommands.h"
#include "views/base/MkCommands.h"

namespace MkEditCmd {
// From the active context: another window moved the position.
inline constexpr std::int32_t kContextChanged = 1150;
// To the control with the caret after a refresh, and to a unit's other views when one is selected.
inline constexpr std::int32_t kFocusRefreshed = 1103;
inline constexpr std::int32_t kSelectView = 1104;
// To the control with the caret when the active context moves the position away from it.
inline constexpr std::int32_t kFocusLeaving = 1106;
inline constexpr std::int32_t kDefinitionsRebuild = 1296;
inline constexpr std::int32_t kNavigateFirst = 1301;
inline constexpr std::int32_t kNavigateLast = 1304;
using MkEddCmd::kAlias;
inline constexpr std::int32_t kShowLinkEnts = 1359;
inline constexpr std::int32_t kFrRefInsert = 1367;
using MkEddCmd::kSetTopLevel;
inline constexpr std::int32_t kRebuildRoot = 1371;
using MkCmd::kFrReplace;
// The searches by scope and files: the whole document or the current element, included files
// searched or not. Each run's bounds are its first and last member, not numbers of their own.
inline constexpr std::int32_t kReplaceAllDocument = 1377;
inline constexpr std::int32_t kReplaceAllDocumentIncluded = 1378;
inline constexpr std::int32_t kReplaceAllElement = 1379;
inline constexpr std::int32_t kReplaceAllElementIncluded = 1380;
inline constexpr std::int32_t kFindDocument = 1382;
inline constexpr std::int32_t kFindDocumentIncluded = 1383;
inline constexpr std::int32_t kFindElement = 1384;
inline constexpr std::int32_t kFindElementIncluded = 1385;
inline constexpr std::int32_t kReplaceFindDocument = 1386;
inline constexpr std::int32_t kReplaceFindDocumentIncluded = 1387;
inline constexpr std::int32_t kReplaceFindElement = 1388;
inline constexpr std::int32_t kReplaceFindElementIncluded = 1389;
inline constexpr std::int32_t kReplaceAllFirst = kReplaceAllDocument;
inline constexpr std::int32_t kReplaceAllLast = kReplaceAllElementIncluded;
inline constexpr std::int32_t kFindFirst = kFindDocument;
inline constexpr std::int32_t kFindLast = kFindElementIncluded;
inline constexpr std::int32_t kReplaceFindFirst = kReplaceFindDocument;
inline constexpr std::int32_t kReplaceFindLast = kReplaceFindElementIncluded;
inline constexpr std::int32_t kStylesChanged = 1391;
inline constexpr std::int32_t kFileRefDialog = 1394;
inline constexpr std::int32_t kShorthandDialog = 1395;
inline constexpr std::int32_t kCharacterDialog = 1396;
inline constexpr std::int32_t kSpecChar = 1397;
using MkCmd::kFrFindByID;
inline constexpr std::int32_t kShorthandInsert = 1399;
inline constexpr std::int32_t kBroadcastMatchElement = 1401;
inline constexpr std::int32_t kBroadcastSelectedStyle = 1402;
inline constexpr std::int32_t kBroadcastDefinitionElement = 1403;
using MkEddCmd::kStSetStyle;
using MkEddCmd::kTtSetStyle;
using MkEddCmd::kUaApply;
inline constexpr std::int32_t kExportParseLog = 1462;
using MkEddCmd::kParseFailed;
inline constexpr std::int32_t kMarkText = 1801;
inline constexpr std::int32_t kStepFailed = 1804;
inline constexpr std::int32_t kStepOutOfFile = 1805;
inline constexpr std::int32_t kValidateAttributes = 1806;
inline constexpr std::int32_t kResetTopLevel = 1807;
inline constexpr std::int32_t kInvalidateView = 1808;
inline constexpr std::int32_t kBeforeInsert = 1809;
inline constexpr std::int32_t kDeferredRefresh = 1810;
inline constexpr std::int32_t kToggleEmptyItem = 1811;
inline constexpr std::int32_t kReselectRoot = 1812;
using MkCmd::kOcInsert;
inline constexpr std::int32_t kToExportMgr = 1815;
inline constexpr std::int32_t kMakeCurrent = 1817;
inline constexpr std::int32_t kMakeCurrent1818 = 1818;
inline constexpr std::int32_t kPlaceCaret = 1819;
inline constexpr std::int32_t kPrintDoc = 1822;
inline constexpr std::int32_t kOutlineLocal = 1824;
inline constexpr std::int32_t kAdvanceEntityKey = 1831;
inline constexpr std::int32_t kStartEntityKey = 1832;
inline constexpr std::int32_t kCompleteEntityKey = 1833;
inline constexpr std::int32_t kMakeCurrent1834 = 1834;
inline constexpr std::int32_t kAddChildInsert = MkEddCmd::kNlAddChildInsert;
inline constexpr std::int32_t kAddBeforeInsert = MkEddCmd::kNlAddBeforeInsert;
inline constexpr std::int32_t kAddAfterInsert = MkEddCmd::kNlAddAfterInsert;
inline constexpr std::int32_t kTakeFocus = 1901;
inline constexpr std::int32_t kCreateNext = 1903;
inline constexpr std::int32_t kFollowContext = 1904;
inline constexpr std::int32_t kFocusTarget1905 = 1905;
inline constexpr std::int32_t kRefreshRequest = 1906;
inline constexpr std::int32_t kPublishRoot = 1908;
inline constexpr std::int32_t kRefreshRequest1909 = 1909;
inline constexpr std::int32_t kDeleteReference = 1912;
inline constexpr std::int32_t kFocusTarget1913 = 1913;
inline constexpr std::int32_t kFocusTarget1914 = 1914;
inline constexpr std::int32_t kNewElementBefore = 1917;
inline constexpr std::int32_t kDeleteUnit = 1918;
inline constexpr std::int32_t kUnitRemoved = 1919;
inline constexpr std::int32_t kCutUnit = 1920;
inline constexpr std::int32_t kPasteUnit = 1921;
inline constexpr std::int32_t kCopyUnit = 1922;
inline constexpr std::int32_t kUndo = 1923;
inline constexpr std::int32_t kChooserFocused = 1924;
inline constexpr std::int32_t kCutReference = 1925;
inline constexpr std::int32_t kPasteReference = 1926;
inline constexpr std::int32_t kCopyReference = 1927;
inline constexpr std::int32_t kReinsertReference = 1928;
inline constexpr std::int32_t kReinsertUnit = 1929;
inline constexpr std::int32_t kPaste = 1930;
inline constexpr std::int32_t kCutText = 1931;
inline constexpr std::int32_t kCopyText = 1932;
inline constexpr std::int32_t kTextFocused = 1933;
inline constexpr std::int32_t kTyped = 1934;
inline constexpr std::int32_t kPasteText = 1935;
inline constexpr std::int32_t kRestoreTopLevel = 1936;
inline constexpr std::int32_t kChooserFocused1937 = 1937;
inline constexpr std::int32_t kFocusTarget1941 = 1941;
inline constexpr std::int32_t kShorthandInsert1944 = 1944;
inline constexpr std::int32_t kPrintBegin = 1949;
inline constexpr std::int32_t kPrintEnd = 1950;
inline constexpr std::int32_t kWalkFirst = 1952;
inline constexpr std::int32_t kWalkLast = 1958;
using MkEddCmd::kCycle;
inline constexpr std::int32_t kCreateChild = 1962;
inline constexpr std::int32_t kMergeUp = 1963;
inline constexpr std::int32_t kMergeDown = 1964;
inline constexpr std::int32_t kSplitParent = 1966;
inline constexpr std::int32_t kCycleBack = 1967;
inline constexpr std::int32_t kFrRefInsertBefore = 1970;
inline constexpr std::int32_t kFrRefInsertAfter = 1971;
// A reference delete recorded at the unit after (before) its item.
inline constexpr std::int32_t kDeleteReferenceAfter = 1973;
inline constexpr std::int32_t kDeleteReferenceBefore = 1974;
inline constexpr std::int32_t kReinsertReferenceAfter = 1980;
// The undo of an edit that kept the position unit's children: they go back in place of those
// there now (data: the record).
inline constexpr std::int32_t kRestoreChildren = 1981;
inline constexpr std::int32_t kFileManagerGeneration = 3110;
inline constexpr std::int32_t kViews3111 = 3111;
inline constexpr std::int32_t kResetToRoot = 5110;
// What a record that has no inverse issues: nothing.
inline constexpr std::int32_t kNoCommand = 1000;
}  // namespace MkEditCmd
