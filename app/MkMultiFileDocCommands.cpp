// The document controller's routing: which of the document's managers a
// command goes to, the commands it carries out itself, and the edit
// manager's commit of typed text (1947) before saves, outputs and closes.
#include <algorithm>
#include <initializer_list>

#include "app/MkMultiFileDoc.h"
#include "app/MkPageLayoutDial.h"
#include "app/MkSSMenuServer.h"
#include "app/MkTeXMgr.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "views/MkEditCommands.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// Where a command goes. The number lists are the routing table itself.
enum class Route {
  kApplication,  // anything not listed
  kIgnored,
  kEdd,
  kAttributes,
  kEdit,
  kEntities,
  kCommitThenEdit,  // saves: the edit manager commits, then saves through its file reference
  kFileBreaks,
  kClosing,
  // Reaches the entity list manager under another number: Machine sends kFrRefReset in place of
  // the command received.
  kFrRefClear,
  kSaveAll,
  kOutputDTD,
  kGenerate,
  kGenerateTeX,
  kPageLayout,
  kCloseQuestion,
  kReadNew,
  kPlOK,
  kPlReset,
  kMenuList,
};

// An initializer_list only points at its numbers. They live as long as kRoutes because the rows
// are brace-initialised in place in a namespace-scope array; a row filled from a temporary list
// would be left pointing at numbers that are gone.
struct RouteRow {
  Route route;
  std::initializer_list<std::int32_t> commands;
};

// Searched from the top and the first match wins, so a number entered in two rows follows the
// earlier one. kMenuList has no row because RouteFor recognises its commands by range.
const RouteRow kRoutes[] = {
    {Route::kCommitThenEdit, {MkCmd::kSaveAs, MkCmd::kSaveFile}},
    {Route::kIgnored, {MkCmd::kDocIgnored1000, MkCmd::kDbStoreDoc}},
    {Route::kEdd,
     {1211, 1297, 1299, 1350, 1352, 1353, 1354, 1362, 1369, 1370, 1451, 1509, 1839, 1840, 1841, 1851, 1853,
      3150, 3151}},
    {Route::kAttributes, {1351, 1470, 1843, 1844, 1845, 1846, 1847, 1848, 1849, 1850}},
    {Route::kEdit, {1365, 1372, 1397, 1806, 1807, 1816, 1822, 1824, 1837, 1855, 1856, 3009, 3126}},
    {Route::kFileBreaks, {MkCmd::kDisplayFileBreaks}},
    {Route::kClosing, {MkCmd::kCloseAll}},
    {Route::kEntities, {1820, 1821, 1826, 1827, 1828, 1857, 1858, 5106, 5107, 5110, 5111, 5115}},
    {Route::kFrRefClear, {MkCmd::kFrRefClear}},
    {Route::kSaveAll, {MkCmd::kSaveAll, MkCmd::kSaveAllChosen}},
    {Route::kOutputDTD, {MkCmd::kDTDOnly, MkCmd::kDTDandEntities, MkCmd::kDTDandContent}},
    {Route::kGenerate, {MkCmd::kGenerateSGMLForAll, MkCmd::kGenerateHTML, MkCmd::kGenPlainText}},
    {Route::kGenerateTeX, {MkCmd::kGenTeX, MkCmd::kGenMathematica}},
    {Route::kPageLayout, {MkCmd::kPageLayout}},
    {Route::kCloseQuestion, {MkCmd::kCloseDoc}},
    {Route::kReadNew, {MkCmd::kReadNewDocument}},
    {Route::kPlOK, {MkCmd::kPlOK}},
    {Route::kPlReset, {MkCmd::kPlReset}},
};

// The range, both ends included, is tested before the table, so a table entry for a number inside
// it would have no effect.
Route RouteFor(std::int32_t command) {
  if (command >= MkCmd::kElementsList1 && command <= MkCmd::kMenuListsLast) return Route::kMenuList;
  for (const RouteRow& row : kRoutes) {
    if (std::find(row.commands.begin(), row.commands.end(), command) != row.commands.end()) return row.route;
  }
  return Route::kApplication;
}

}  // namespace

// Without the manager the command is dropped silently. That is the normal case before the file is
// complete, since the managers are built only then.
void MkMultiFileDoc::Pass(MkManager* manager, std::int32_t command) {
  if (manager) manager->Machine(command);
}

void MkMultiFileDoc::CommitTyping() {
  Pass(GetEditManager(), MkCmd::kCommitTyping);
}

// Without a TeX manager the answer is false, and Machine then drops the command.
bool MkMultiFileDoc::AcceptsTeX(std::int32_t command) {
  MkTeXMgr* tex = MkTeXMgr::Instance();
  return tex && tex->AcceptsCommand(command);
}

void MkMultiFileDoc::Machine(std::int32_t command) {
  switch (RouteFor(command)) {
    case Route::kIgnored:
      return;
    case Route::kEdd:
      return Pass(GetEddMgr(), command);
    case Route::kAttributes:
      return Pass(GetAttributeMgr(), command);
    case Route::kEdit:
      return Pass(GetEditManager(), command);
    case Route::kEntities:
      return Pass(GetEntityListMgr(), command);
    case Route::kFrRefClear:
      return Pass(GetEntityListMgr(), MkCmd::kFrRefReset);
    // The commit comes first because the save writes what the document holds; text still being
    // typed would otherwise be left out of the file.
    case Route::kCommitThenEdit:
      CommitTyping();
      return Pass(GetEditManager(), command);
    case Route::kFileBreaks:
      return ToggleFileBreaks();
    case Route::kClosing:
      // The document leaves the application before the editor hears of the close.
      // TellEditorClosing speaks only once, so a repeated close command does not tell the editor
      // again.
      if (m_application) m_application->RemoveDocument(this);
      return TellEditorClosing();
    case Route::kSaveAll:
      CommitTyping();
      return SaveAll(command);
    case Route::kOutputDTD:
      CommitTyping();
      return OutputDTD(command);
    case Route::kGenerate:
      CommitTyping();
      return Generate(command);
    case Route::kGenerateTeX:
      // Asked before the commit, so a refused command leaves the typing as it was.
      if (!AcceptsTeX(command)) return;  // the TeX manager said why
      CommitTyping();
      return Generate(command);
    case Route::kPageLayout:
      return OpenPageLayout();
    case Route::kCloseQuestion:
      // The answer is dropped, and no member may be touched after this call, because the document
      // may have gone.
      CloseDocument();
      return;
    case Route::kReadNew:
      // The event gets a bare pointer to the file reference, which the document goes on owning.
      if (MkFileManager* files = MkFileManager::Instance())
        files->Machine(command, MkMake<MkStartReadEvnt>(this, m_fileRef.get()));
      return;
    case Route::kPlOK:
      // The dialog handles OK before the edit manager hears of the change, so whatever the dialog
      // does to the layout is done when the view is laid out again.
      if (!m_pageLayoutDialog) return;  // only its own buttons send it
      m_pageLayoutDialog->Notify(command);
      Pass(GetEditManager(), MkCmd::kLayoutChanged);
      // OK is done with the dialog; Page Layout shows it again.
      m_pageLayoutDialog->Close();
      return;
    case Route::kPlReset:
      if (m_pageLayoutDialog) m_pageLayoutDialog->Notify(command);
      return;
    case Route::kMenuList:
      return MenuListCommand(command);
    case Route::kApplication:
      // What a view passed on and the edit manager takes (the Edit and Structure menus' commands
      // from any view, with or without a chooser) is the edit manager's; the rest the application's.
      if (MkEditMgrVCtrl* edit = GetEditManager()) {
        // The translation is tried first: a command with a unit form reaches the edit manager
        // under the unit's number, even if TakesFromView would accept its own.
        if (const std::int32_t unit = MkEditGenVCtrl::UnitCommandFor(command); unit != MkEditCmd::kNoCommand)
          return edit->Machine(unit);
        if (MkEditMgrVCtrl::TakesFromView(command)) return edit->Machine(command);
      }
      // Also the way for every unlisted command while there is no edit manager.
      if (m_application) m_application->Machine(command);
      return;
  }
}

// The flag changes before the edit manager is told, so a view asking ShowsFileBreaks during the
// command gets the new value. It goes 1, 0, 1; a value other than 1 becomes 1.
void MkMultiFileDoc::ToggleFileBreaks() {
  m_showFileBreaks = m_showFileBreaks == 1 ? 0 : 1;
  Pass(GetEditManager(), MkCmd::kDisplayFileBreaks);
}

// The command identifies a menu entry, and the menu server supplies the data that belongs to it.
// The edit manager receives the number held in that data, not the command itself.
void MkMultiFileDoc::MenuListCommand(std::int32_t command) {
  MkSSMenuServer* menus = MkSSMenuServer::Instance();
  MkOwner<MkMachineData> data = menus ? menus->MachineDataForId(command) : nullptr;
  if (!data) return;
  MkEditMgrVCtrl* edit = GetEditManager();
  if (!edit) return;
  // Read into a local first: the order in which call arguments are evaluated is not fixed, so
  // inside the call `data` could already be moved from and null.
  const std::int32_t number = data->GetNumber();
  edit->Machine(number, std::move(data));  // the list base, with the entry's element
}

// False also when an item has the key but there is no edit manager to take it, so true means that
// the command was delivered.
bool MkMultiFileDoc::KeyCommand(std::int32_t key) {
  MkSSMenuServer* menus = MkSSMenuServer::Instance();
  MkOwner<MkMachineData> data = menus ? menus->MachineDataForKey(key) : nullptr;
  if (!data) return false;
  MkEditMgrVCtrl* edit = GetEditManager();
  if (!edit) return false;
  // Taken before the move, for the same reason as in MenuListCommand.
  const std::int32_t number = data->GetNumber();
  edit->Machine(number, std::move(data));
  return true;
}

// SaveAll, Generate and OutputDTD do not commit typed text themselves; Machine does so before
// calling them, and any other caller must do the same.
void MkMultiFileDoc::SaveAll(std::int32_t command) {
  if (m_saveAll && m_fileRef) m_fileRef->Save(command, this);
}

void MkMultiFileDoc::Generate(std::int32_t command) {
  if (m_fileRef) m_fileRef->GenerateFile(this, command);
}

void MkMultiFileDoc::OutputDTD(std::int32_t command) {
  if (m_fileRef) m_fileRef->OutputDTD(this, command);
}

// The dialog is reset even while it is closed, since it is kept after its first use.
void MkMultiFileDoc::PageLayoutChanged() {
  if (m_pageLayoutDialog) m_pageLayoutDialog->Reset();
  Pass(GetEditManager(), MkCmd::kLayoutChanged);
}

void MkMultiFileDoc::OpenPageLayout() {
  if (m_pageLayoutDialog) {
    // The layout is fetched anew at each opening, so the kept dialog does not go on with an
    // earlier one. It is null while the document is not read.
    m_pageLayoutDialog->SetData(GetPageLayoutData());
    m_pageLayoutDialog->SetTitle(GetTitle());  // a Save As may have renamed the document
    m_pageLayoutDialog->Show();
    m_pageLayoutDialog->BringToFront();
    return;
  }
  m_pageLayoutDialog = MkMake<MkPageLayoutDial>();
  m_pageLayoutDialog->Setup(this, nullptr, GetPageLayoutData());
  m_pageLayoutDialog->Show();
}
