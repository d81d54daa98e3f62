// The application's list of windows behind the Windows menu: the document windows and the
// parse log.
#include <string>

#include "app/MkDocWindow.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"

namespace {

// The menu server numbers the entries afresh from 14000 in list order.
void Rebuild(MkIList* windows) {
  if (MkSSMenuServer* server = MkSSMenuServer::Instance()) server->RebuildWindowsMenu(windows, false);
}

}  // namespace

void MkVAREKApp::AddWindow(MkDocWindow* window) {
  if (!window || !MkDocWindow::IsListedKind(window->GetKind())) return;
  AddListedWindow(window, window->GetTitle());
}

void MkVAREKApp::RemoveWindow(MkDocWindow* window) { RemoveListedWindow(window); }

void MkVAREKApp::AddListedWindow(vdialog* window, const std::string& title) {
  if (!window || !m_windows) return;
  // A second window of a listed title stays out (two documents on one file).
  if (!m_windows->HasObject(window) && !m_windows->HasName(title))
    m_windows->AddNameNumberObject(std::make_unique<std::string>(title), 0, window);
  Rebuild(m_windows.get());
}

void MkVAREKApp::RemoveListedWindow(vdialog* window) {
  if (!window || !m_windows || !m_windows->HasObject(window)) return;
  m_windows->RemoveObject(window);
  Rebuild(m_windows.get());
}

void MkVAREKApp::RenameWindow(MkDocWindow* window) {
  MkItem* entry = window && m_windows ? m_windows->ItemForObject(window) : nullptr;
  if (!entry) return;
  entry->SetName(std::make_unique<std::string>(window->GetTitle()));
  Rebuild(m_windows.get());
}
