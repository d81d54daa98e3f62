/*
 * Loads the main window from its layout and runs the first half of quitting. Close lets the
 * application settle its documents and then only posts the final close, while CloseWindow does the
 * actual hiding. LoadMain must have placed a main view before document windows can be shown.
 */
#include "app/MkApplWindow.h"

#include <memory>

#include "app/MkVAREKApp.h"
#include "kit/core/vexception.h"
#include "kit/gui/vmainview.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkApplWindow, MkWindow)

bool MkApplWindow::LoadMain() {
  MkVAREKApp* application = MkVAREKApp::Instance();
  vresource layout = application ? application->FindResource(MkName(MkNameSlot::kMainDialogXML))
                                 : vdialog::FindLayout(MkNameText(MkNameSlot::kMainDialogXML));
  if (!layout) return false;
  LoadInit(layout);
  if (vdialogItem* scroller = FindItem(MkName(MkNameSlot::kScroller))) {
    auto view = MkMake<vmainview, std::default_delete<vmainview>>();
    // Taken before the move below, since the window owns the view from then on and m_mainView only
    // points at it.
    vmainview* placed = view.get();
    ReplaceItem(scroller, std::move(view));  // the window owns the view, named "Scroller" now
    m_mainView = placed;
  }
  if (application) SetTitle(application->GetApplicationTitle());
  return true;
}

void MkApplWindow::Close() {
  MkVAREKApp* application = MkVAREKApp::Instance();
  // With no application there are no documents to settle, so the window closes directly.
  if (!application) {
    CloseWindow();
    return;
  }
  // Every save is settled before anything goes; a cancel keeps the editor.
  if (application->CloseAll()) application->PostMachine(MkCmd::kFinalClose);
}

// The qualified call skips this class's own Close, which would otherwise come back here without
// end when there is no application.
void MkApplWindow::CloseWindow() { vdialog::Close(); }

void MkApplWindow::AddChildWindow(vdialog* window) {
  if (m_mainView && window) m_mainView->AddChildWindow(window);
}

void MkApplWindow::RemoveChildWindow(vdialog* window) {
  // Unlike AddChildWindow, which ignores a missing main view, a removal without one raises.
  if (!m_mainView) vraise("MkApplWindow::RemoveChildWindow - no main view");
  m_mainView->RemoveChildWindow(window);
}
