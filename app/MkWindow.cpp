#include "app/MkWindow.h"

VK_DEFINE_CLASS(MkWindow, vdialog)

void MkWindow::LoadInit(const vresource& layout) {
  Load(layout);
  PlaceOnDisplay();
}

void MkWindow::PlaceOnDisplay() { PlaceCentred(); }

void MkWindow::IssueCommand(vname name, vcommandContext* context) {
  vcommandContext::Origin origin = context ? context->GetOrigin() : vcommandContext::Origin::kProgram;
  vdialog::IssueCommand(name, nullptr, origin);
}
