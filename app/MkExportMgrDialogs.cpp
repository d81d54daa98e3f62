// The export manager's find-and-replace dialog and the parse log, both the application's: the
// dialog is made on the first request and kept, and points at the edit manager that last claimed
// it; the log holds the error list of the last parse and the page that shows its reports.
#include <string>
#include <utility>

#include "app/MkDFindReplace.h"
#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkGUIPage.h"
#include "app/MkOtherCharDial.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/core/vpath.h"
#include "parser/MkSGMLErr.h"
#include "views/MkEditCommands.h"
#include "views/base/MkCommands.h"

void MkExportMgr::Machine(std::int32_t command) {
  switch (command) {
    case MkCmd::kFind:
      return OpenFindDialog(nullptr, kFindMode);
    case MkCmd::kFrFind:
    case MkCmd::kFrReplace:
    case MkCmd::kFrReplaceFind:
    case MkCmd::kFrReplaceAll:
    case MkCmd::kFrFindByID:
    case MkCmd::kFrCancel:
      if (m_findDialog) m_findDialog->Notify(command);
      return;
    case MkCmd::kOcInsert:
    case MkCmd::kOcPreview:
    case MkCmd::kOcCancel:
      if (m_otherCharDialog) m_otherCharDialog->Notify(command);
      return;
    case MkCmd::kExport1461:
      return Command1461();
    case MkEditCmd::kExportParseLog:
    case MkEditCmd::kParseFailed:
    case MkCmd::kParseComplete:
      return RaiseParseLog();
    default:
      return;
  }
}

namespace {
// The texts of the export manager's messages: list 1096, which has no dictionary of the
// resource manager's, so the fixed text stands in while the look-up answers empty.
constexpr std::int32_t kExportTextList = 1096;
constexpr std::int32_t kNotAvailableEntry = 10;
}  // namespace

void MkExportMgr::Command1461() {
  if (Command1461Query()) return;
  std::string text = MkResourceLookup::String(kExportTextList, kNotAvailableEntry);
  MkShowMessage(text.empty() ? kNotAvailableText : text);
}

std::int32_t MkExportMgr::Command1461Query() { return 0; }

void MkExportMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command == MkCmd::kOcChoice) {
    if (m_otherCharDialog) m_otherCharDialog->Notify(command);
    return;  // the data goes here
  }
  MkManager::Machine(command, std::move(data));
}

// ---- find and replace ---------------------------------------------------------------------------

void MkExportMgr::OpenFindDialog(MkManager* target, std::uint16_t mode) {
  if (m_findDialog) {
    m_findDialog->Retarget(target, mode);
  } else {
    m_findDialog = MkMake<MkDFindReplace>();
    m_findDialog->Open(target, mode);
  }
  m_findDialog->Show();
  m_findDialog->Raise();
}

void MkExportMgr::SetFindTarget(MkManager* target) {
  if (m_findDialog) m_findDialog->Retarget(target, kFindMode);
}

void MkExportMgr::ForgetFindTarget(MkManager* target) {
  if (m_findDialog) m_findDialog->ForgetTarget(target);
}

MkHandle* MkExportMgr::GetFindText() {
  return m_findDialog ? m_findDialog->GetFindText() : nullptr;
}

MkHandle* MkExportMgr::GetReplaceText() {
  return m_findDialog ? m_findDialog->GetReplaceText() : nullptr;
}

// ---- other characters ---------------------------------------------------------------------------

void MkExportMgr::OpenOtherCharDialog(MkManager* target, MkOwner<MkIList, MkEnd::WithObjects> names) {
  // The popup lets go of the names shown before only when it has the new ones.
  MkOwner<MkIList, MkEnd::WithObjects> shown = std::move(m_otherCharNames);
  m_otherCharNames = std::move(names);
  if (m_otherCharDialog) {
    m_otherCharDialog->Retarget(target, m_otherCharNames.get());
  } else {
    m_otherCharDialog = MkMake<MkOtherCharDial>();
    m_otherCharDialog->Setup(target, m_otherCharNames.get());
    m_otherCharDialog->Open();
  }
  m_otherCharDialog->Show();
  m_otherCharDialog->Raise();
}

void MkExportMgr::ForgetOtherCharTarget(MkManager* target) {
  if (m_otherCharDialog && target && m_otherCharDialog->GetTarget() == target)
    m_otherCharDialog->SetTarget(nullptr);
}

// ---- the parse log ------------------------------------------------------------------------------

void MkExportMgr::ClearParseLog() {
  m_parseErrors.reset();
  ForgetParseLogPage();
}

void MkExportMgr::ForgetParseLogPage() {
  if (!m_parseLogPage) return;
  if (MkVAREKApp* app = MkVAREKApp::Instance()) app->RemoveListedWindow(m_parseLogPage->GetDialog());
  m_parseLogPage.reset();
}

void MkExportMgr::ShowParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) {
  m_parseErrors = std::move(errors);
  MkOwner<MkHandle> text = MkAdopt(ParseLogText());
  ShowParseLogPage();
  if (m_parseLogPage && text) m_parseLogPage->AppendText(text->GetText(), true);
}

MkHandle* MkExportMgr::ParseLogText() {
  std::string joined;
  for (std::int32_t i = 1; m_parseErrors && i <= m_parseErrors->Count(); ++i) {
    auto* error = vcast<MkSGMLErr>(m_parseErrors->ObjectAt(i));
    MkHandle* report = error ? error->GetReport() : nullptr;
    if (report && report->GetText()) joined += *report->GetText();
  }
  return MkMake<MkHandle>(std::string_view(joined)).release();
}

void MkExportMgr::ShowParseLogPage() {
  if (!m_parseLogPage) {
    m_parseLogPage = MkMake<MkGUIPage>();
    m_parseLogPage->Open(nullptr, this, nullptr, MkGUIPage::kParseLog);
    // The log belongs to no document window, so its title names the file it reports on, and
    // the Windows menu reaches it as it reaches the documents' windows.
    if (!m_parseLogDocument.empty()) {
      MkHandle title{std::string_view(m_parseLogDocument)};
      m_parseLogPage->SetTitle(&title);
    }
    if (MkVAREKApp* app = MkVAREKApp::Instance())
      if (MkDialog* window = m_parseLogPage->GetDialog()) app->AddListedWindow(window, window->GetTitle());
  }
  m_parseLogPage->Show();
  m_parseLogPage->Raise();
}

void MkExportMgr::RaiseParseLog() {
  if (!m_parseLogPage) return;
  m_parseLogPage->Show();
  m_parseLogPage->Raise();
}

void MkExportMgr::RaiseParseLogOf(const std::string& path) {
  if (!m_parseLogDocument.empty() && vpath::LastPart(path) == m_parseLogDocument) RaiseParseLog();
}
