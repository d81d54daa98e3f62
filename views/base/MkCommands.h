// The command numbers the application shell acts on or hands on: one name
// per number, for the command table, the routing and the windows. Menus and
// keys name commands by text; the command table turns the texts into these.
#pragma once

#include <cstdint>

#include "dtd/MkEddCommands.h"
#include "foundation/ports/MkFileCommands.h"

namespace MkCmd {
// Ignored when they reach the application.
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kSaveFile = 3001;
inline constexpr std::int32_t kIgnored3004 = 3004;
inline constexpr std::int32_t kIgnored3050 = 3050;
inline constexpr std::int32_t kIgnored3051 = 3051;

// Kit text commands, handed to the command target with the context.
inline constexpr std::int32_t kTextUndo = 20;
inline constexpr std::int32_t kTextCut = 21;
inline constexpr std::int32_t kTextCopy = 22;
inline constexpr std::int32_t kTextPaste = 23;
inline constexpr std::int32_t kTextClear = 24;
inline constexpr std::int32_t kTextSelectAll = 39;

// A dialog window became active: its target takes the menu commands.
using MkEddCmd::kDialogActivated;

// The style manager's.
inline constexpr std::int32_t kDefaultStyles = 1366;
inline constexpr std::int32_t kPrefsSet = 1390;
// The preferences dialog hands the style manager the word it set.
inline constexpr std::int32_t kPrefsWord = 1391;
inline constexpr std::int32_t kPreferences = 1392;
using MkEddCmd::kStSetStyle;
inline constexpr std::int32_t kStSetFont = 1423;
inline constexpr std::int32_t kTextStyles = 1424;
using MkEddCmd::kStDelete;
inline constexpr std::int32_t kStyle1426 = 1426;
inline constexpr std::int32_t kTableStyles = 1431;
// The style dialogs': show the style at a row, set and delete a table style; an element kind's
// style changed.
inline constexpr std::int32_t kStShowStyle = 1422;
using MkEddCmd::kTtSetStyle;
using MkEddCmd::kTtDeleteStyle;
inline constexpr std::int32_t kTtShowStyle = 1434;
inline constexpr std::int32_t kElementKindStyle = 1402;

// The export manager's (find and replace, other characters).
inline constexpr std::int32_t kFind = 1372;
inline constexpr std::int32_t kFrFind = 1374;
inline constexpr std::int32_t kFrReplace = 1375;
inline constexpr std::int32_t kFrReplaceFind = 1376;
inline constexpr std::int32_t kFrReplaceAll = 1381;
inline constexpr std::int32_t kFrFindByID = 1398;
inline constexpr std::int32_t kExport1461 = 1461;
inline constexpr std::int32_t kOcInsert = 1814;
// A named character picked in the other-character dialog's list.
inline constexpr std::int32_t kOcChoice = 1815;
inline constexpr std::int32_t kOcPreview = 1823;
inline constexpr std::int32_t kOcCancel = 1830;
inline constexpr std::int32_t kFrCancel = 1838;

// The About dialog.
inline constexpr std::int32_t kAboutOpen = 1701;
inline constexpr std::int32_t kAboutClose = 1702;

// To the application: close every document (the quit road's first step);
// to a document and its edit manager: the document is closing.
inline constexpr std::int32_t kCloseAll = 1800;

// The catalog manager's.
inline constexpr std::int32_t kPrCancel = 1829;
inline constexpr std::int32_t kPublicRefManager = 3023;
inline constexpr std::int32_t kPrAdd = 5109;
inline constexpr std::int32_t kPrDelete = 5112;

// The public notation manager's.
inline constexpr std::int32_t kPnAddNotation = 1859;
inline constexpr std::int32_t kPnAddApplButton = 1860;
inline constexpr std::int32_t kPnDeleteButton = 1861;
inline constexpr std::int32_t kPnLinkButton = 1862;
inline constexpr std::int32_t kNotation3032 = 3032;
inline constexpr std::int32_t kPubNotationMgr = 3033;
inline constexpr std::int32_t kPnOK = 3034;

// The application's own.
inline constexpr std::int32_t kNew = 3005;
inline constexpr std::int32_t kPageSetup = 3027;
inline constexpr std::int32_t kOpenFile = 3056;
inline constexpr std::int32_t kQuit = 3057;
inline constexpr std::int32_t kFinalClose = 3125;

// A document closes (the close question first).
inline constexpr std::int32_t kCloseDoc = 3115;

// The document controller's own and those it acts on before handing on.
using MkFileCmd::kSaveAs;
using MkFileCmd::kSaveAll;
using MkFileCmd::kSaveAllChosen;
inline constexpr std::int32_t kDocIgnored1000 = 1000;
inline constexpr std::int32_t kDisplayFileBreaks = 1368;
inline constexpr std::int32_t kDTDOnly = 3010;
inline constexpr std::int32_t kDTDandEntities = 3011;
inline constexpr std::int32_t kDTDandContent = 3012;
inline constexpr std::int32_t kGenerateSGML = 3009;
inline constexpr std::int32_t kGenerateSGMLForAll = 3014;
inline constexpr std::int32_t kGenerateHTML = 3114;
inline constexpr std::int32_t kGenPlainText = 3122;
inline constexpr std::int32_t kGenTeX = 3123;
inline constexpr std::int32_t kGenMathematica = 3124;
inline constexpr std::int32_t kGenerateXML = 3126;
inline constexpr std::int32_t kPageLayout = 3026;
inline constexpr std::int32_t kReadNewDocument = 3130;
inline constexpr std::int32_t kPlOK = 5150;
inline constexpr std::int32_t kPlReset = 5151;
inline constexpr std::int32_t kFrRefReset = 5110;
inline constexpr std::int32_t kFrRefClear = 5116;
// The edit manager's: commit the typed text to the other views (before a
// save, an output or a close), a refresh after the page layout changed.
inline constexpr std::int32_t kCommitTyping = 1947;
inline constexpr std::int32_t kLayoutChanged = 1393;
// The editing window's view modes, the read's end, the building of views.
inline constexpr std::int32_t kSGMLTags = 1365;
inline constexpr std::int32_t kOutline = 1816;
inline constexpr std::int32_t kShowEmpties = 1837;
inline constexpr std::int32_t kPgtUp = 1855;
inline constexpr std::int32_t kPgtDown = 1856;
using MkEddCmd::kParseComplete;
inline constexpr std::int32_t kBuildEditingViews = 1901;

// The document-database commands.
inline constexpr std::int32_t kDbStoreDoc = 6000;
inline constexpr std::int32_t kDbCheckoutBatch = 6001;
inline constexpr std::int32_t kDbCheckinBatch = 6002;
inline constexpr std::int32_t kDbLoadBatch = 6003;
inline constexpr std::int32_t kDbCloseBatch = 6004;
inline constexpr std::int32_t kDbSelectBatchEntry = 6005;
inline constexpr std::int32_t kDbLoadDoc = 6006;

// Dynamic menus: the Windows menu, the Elements and Insert menus' lists.
inline constexpr std::int32_t kWindowsFirst = 14000;
inline constexpr std::int32_t kWindowsLast = 14999;
inline constexpr std::int32_t kElementsList1 = 15000;
inline constexpr std::int32_t kElementsList2 = 15250;
inline constexpr std::int32_t kInsertList3 = 15500;
inline constexpr std::int32_t kElementsList3 = 15750;
inline constexpr std::int32_t kInsertList4 = 15900;
inline constexpr std::int32_t kMenuListsLast = 15998;
}  // namespace MkCmd
