#include "app/MkDocWindow.h"

#include "app/MkVAREKApp.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vassert.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkDocWindow, MkWindow)

namespace {

bool LayoutSlot(std::int32_t kind, MkNameSlot& slot) {
  switch (kind) {
    case MkDocWindow::kDefinitions:
      slot = MkNameSlot::kGuiDTD2;
      return true;
    case MkDocWindow::kEditing:
      slot = MkNameSlot::kEditDlog;
      return true;
    case MkDocWindow::kAttributes:
      slot = MkNameSlot::kAttRibbon;
      return true;
    default:
      return false;
  }
}

}  // namespace

void MkDocWindow::Destroy() {
  if (MkVAREKApp* application = MkVAREKApp::Instance()) {
    application->RemoveWindow(this);
    VAREK_ASSERT(!application->GetWindowsList() || !application->GetWindowsList()->HasObject(this));
  }
  MkWindow::Destroy();
}

bool MkDocWindow::Open(std::int32_t kind, MkManager* owner) {
  MkNameSlot slot;
  if (!LayoutSlot(kind, slot)) return false;
  MkVAREKApp* application = MkVAREKApp::Instance();
  vresource layout =
      application ? application->FindResource(MkName(slot)) : vdialog::FindLayout(MkNameText(slot));
  if (!layout) return false;
  SetOwner(owner);
  m_kind = kind;
  m_layoutName = std::string(MkNameText(slot));  // messages about the layout name it
  LoadInit(layout);
  if (!application) return true;
  application->AttachToMainWindow(this);
  // Inside the main window's work area: the main view places it there.
  application->AddChildWindow(this);
  return true;
}

void MkDocWindow::Open() {
  MkWindow::Open();
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->AddWindow(this);
}

void MkDocWindow::Close() {
  MkVAREKApp* application = MkVAREKApp::Instance();
  if (m_kind != kEditing) {
    if (application) application->RemoveWindow(this);
    CloseWindow();
    return;
  }
  // The question comes before anything changes: on no the document and its
  // window stay exactly as they were.
  if (!OwnerAgreesToClose()) return;
  if (application) application->RemoveWindow(this);
  MkManager* owner = GetOwner();
  if (!owner) {
    CloseWindow();
    return;
  }
  // Posted first: the owner's 1800 may take this window with it. The window
  // stays shown until the document goes.
  owner->PostMachine(MkCmd::kCloseDoc);
  owner->Machine(MkCmd::kCloseAll);
}

void MkDocWindow::CloseWindow() {
  vdialog::Close();
}
