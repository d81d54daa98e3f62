// The top of the command road: menu commands to the command target or the
// application, the application's own handlers, the database commands.
#include <memory>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkDocDatabase.h"
#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPrintMgr.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "app/MkWindow.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkPageLayoutData.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/gui/vmainview.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"

namespace {

// The range test takes in both ends, kTextUndo and kTextClear; kTextSelectAll is tested apart.
// DoCommand sends the numbers accepted here with the command context as data, but only when there
// is a command target.
bool IsKitTextCommand(std::int32_t command) {
  return (command >= MkCmd::kTextUndo && command <= MkCmd::kTextClear) || command == MkCmd::kTextSelectAll;
}

bool IsOneOf(std::int32_t command, std::initializer_list<std::int32_t> numbers) {
  for (std::int32_t n : numbers)
    if (n == command) return true;
  return false;
}

bool IsStyleCommand(std::int32_t c) {
  using namespace MkCmd;
  return IsOneOf(c, {kDefaultStyles, kPrefsSet, kPreferences, kStSetStyle, kStSetFont, kTextStyles, kStDelete,
                     kStyle1426, kTableStyles});
}

bool IsExportCommand(std::int32_t c) {
  using namespace MkCmd;
  return IsOneOf(c, {kFind, kFrFind, kFrReplace, kFrReplaceFind, kFrReplaceAll, kFrFindByID, kExport1461,
                     kOcInsert, kOcPreview, kOcCancel, kFrCancel});
}

bool IsCatalogCommand(std::int32_t c) {
  using namespace MkCmd;
  return IsOneOf(c, {kPrCancel, kPublicRefManager, kPrAdd, kPrDelete});
}

bool IsNotationCommand(std::int32_t c) {
  using namespace MkCmd;
  return IsOneOf(c, {kPnAddNotation, kPnAddApplButton, kPnDeleteButton, kPnLinkButton, kNotation3032,
                     kPubNotationMgr, kPnOK});
}

bool IsIgnored(std::int32_t c) {
  using namespace MkCmd;
  return IsOneOf(c, {kNone, kSaveFile, kIgnored3004, kIgnored3050, kIgnored3051});
}

// A null manager drops the command silently, with no beep, so a command that comes while its
// global manager does not exist does no harm.
void Pass(MkManager* manager, std::int32_t command) {
  if (manager) manager->Machine(command);
}

}  // namespace

void MkVAREKApp::DoCommand(std::int32_t command, vcommandContext* context) {
  // A failing command ends where it failed; the raising code said what it had to.
  vframe([&] {
    if (!m_target) {
      // No control is the command target: the active document window's owner
      // takes them, so Save and Close act on the document in front.
      MkManager* document = ActiveWindowOwner();
      if (document)
        document->Machine(command);
      else
        Machine(command);
    } else if (IsKitTextCommand(command)) {
      m_target->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(context)));  // the target's
    } else {
      m_target->Machine(command);
    }
  });
  // Runs after the frame, so the marks are brought up to date even when the handler raised. The
  // document is looked up afresh, since the command may have changed the target or the window in
  // front.
  ShowViewSettings();
}

// The target may be a controller whose GetId() answers the document it belongs to. When that gives
// no MkMultiFileDoc, the owner of the active window is tried, and the result is null when that is
// not one either.
MkMultiFileDoc* MkVAREKApp::CommandDocument() const {
  auto* document = m_target ? dynamic_cast<MkMultiFileDoc*>(m_target->GetId()) : nullptr;
  return document ? document : dynamic_cast<MkMultiFileDoc*>(ActiveWindowOwner());
}

void MkVAREKApp::ShowViewSettings() {
  MkSSMenuServer* menus = MkSSMenuServer::Instance();
  if (!menus) return;
  MkMultiFileDoc* document = CommandDocument();
  // A null editor or document clears the marks below instead of leaving those of the document that
  // was in front before.
  MkEditMgrVCtrl* editor = document ? document->GetEditManager() : nullptr;
  menus->CheckCommand(MkCmd::kOutline, editor && editor->GetStatus() == MkEditMgrVCtrl::kStatusOutline);
  menus->CheckCommand(MkCmd::kSGMLTags, editor && editor->ShowsTags());
  menus->CheckCommand(MkCmd::kShowEmpties, editor && editor->ShowsEmpties());
  menus->CheckCommand(MkCmd::kDisplayFileBreaks, document && document->ShowsFileBreaks());
}

void MkVAREKApp::PageSetup() {
  MkPrintMgr* print = MkPrintMgr::Instance();
  MkMultiFileDoc* document = CommandDocument();
  MkPageLayoutData* layout = document ? document->GetPageLayoutData() : nullptr;
  // With no layout to edit, the plain command goes to the print manager; with no print manager,
  // Pass does nothing.
  if (!print || !layout) return Pass(print, MkCmd::kPageSetup);
  // The dialog gets the document's own layout by reference, and the document is told only when
  // PageSetup answers true. The document cannot be null here, because the layout came from it.
  if (print->PageSetup(*layout)) document->PageLayoutChanged();
}

// Any missing link gives null: no main window, no main view, an active child that is not an
// MkWindow, or a window that is not open.
MkManager* MkVAREKApp::ActiveWindowOwner() const {
  vmainview* view = m_mainWindow ? m_mainWindow->GetMainView() : nullptr;
  auto* window = view ? vcast<MkWindow>(view->GetActiveChild()) : nullptr;
  return window && window->IsOpen() ? window->GetOwner() : nullptr;
}

// The first match wins: the ignored numbers, the managers' groups and the two ranges return before
// the switch, so a case added there for a number they already take would never run. A number
// nothing takes beeps.
void MkVAREKApp::Machine(std::int32_t command) {
  using namespace MkCmd;
  if (IsIgnored(command)) return;
  if (IsStyleCommand(command)) return Pass(MkStyleMgr::Instance(), command);
  if (IsExportCommand(command)) return Pass(MkExportMgr::Instance(), command);
  if (IsCatalogCommand(command)) return Pass(MkPubCatMgr::Global(), command);
  if (IsNotationCommand(command)) return Pass(MkPubNotationMgr::Global(), command);
  if (command >= kDbCheckoutBatch && command <= kDbLoadDoc) return DatabaseCommand(command);
  // The command number itself is the Windows-menu number that the entry is looked up by.
  if (command >= kWindowsFirst && command <= kWindowsLast) return ShowWindowFromMenu(command);
  switch (command) {
    case kAboutOpen:
    case kAboutClose:
      AboutCommand(command);
      return;
    case kCloseAll:
      CloseAll();
      return;
    case kNew:
      NewFromTemplate(command);
      return;
    case kPageSetup:
      PageSetup();
      return;
    case kOpenFile:
      // A cancelled chooser ends the command silently.
      vframe([&] { OpenFiles(kOpenFile, ChooseFiles()); });
      return;
    case kQuit:
      // With a main window, quitting is left to its Close(). Without one, a cancelled save makes
      // CloseAll() answer false, kFinalClose is not posted and the application keeps running.
      if (m_mainWindow) {
        m_mainWindow->Close();
      } else if (CloseAll()) {
        PostMachine(kFinalClose);
      }
      return;
    case kFinalClose:
      if (m_mainWindow) m_mainWindow->CloseWindow();
      StopEventLoop();
      return;
    default:
      MkBeep();
  }
}

void MkVAREKApp::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command != MkCmd::kOpenFile) {
    MkBeep();
    return;
  }
  // Missing data or a missing name gives an empty path, for which OpenByName brings up the
  // chooser.
  const std::string path = data && data->GetName() ? *data->GetName() : std::string();
  // Only the configuration file's record of a file to open at start posts it: a file that is
  // not there is told before the chooser comes up instead, as one named on the command line is.
  if (!vfs::Exists(path)) TellMissingFile(path, std::string("that ") + kConfigFile + " names to open at start");
  OpenByName(path);
}

void MkVAREKApp::DatabaseCommand(std::int32_t command) {
  using namespace MkCmd;
  // Each call gets a buffer of 256 NUL characters, so its size() says nothing about the length of
  // a name written into it.
  std::string buffer(kBatchNameLength, '\0');
  std::int16_t status = MkDocDatabase::kSuccess;
  switch (command) {
    case kDbCheckoutBatch:
      status = MkDocDatabase::CheckoutBatch(buffer);
      break;
    case kDbCheckinBatch:
      status = MkDocDatabase::CheckinBatch(buffer);
      break;
    case kDbLoadBatch:
      status = MkDocDatabase::LoadBatch(buffer);
      // Only a successful load replaces the batch name; after a failed one the earlier name stays.
      if (status == MkDocDatabase::kSuccess) m_batchName = buffer;
      break;
    case kDbCloseBatch:
      status = MkDocDatabase::CloseBatch(m_batchName);
      // The name is blanked whatever the status. It then holds 256 NULs, so empty() is false and
      // size() is 256.
      m_batchName.assign(kBatchNameLength, '\0');
      break;
    case kDbSelectBatchEntry:
    case kDbLoadDoc:
      // If the database call raises, status keeps its starting kSuccess and no message follows; a
      // raise while opening the file ends here too.
      vframe([&] {
        status = command == kDbLoadDoc ? MkDocDatabase::LoadDoc(buffer)
                                       : MkDocDatabase::SelectBatchEntry(m_batchName, buffer);
        // Going through c_str() cuts the path at the first NUL: a buffer holding "a.sgm" and 251
        // NULs opens a path of 5 characters, not 256.
        if (status == MkDocDatabase::kSuccess) OpenByName(buffer.c_str());
      });
      break;
    default:
      return;
  }
  if (status != MkDocDatabase::kSuccess) MkShowMessage(kNoDatabase);
}
