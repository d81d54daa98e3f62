/*
 * Centres a window once its layout is loaded, passes on its commands with their origin, and lets
 * the owner refuse a close.
 */
#include "app/MkWindow.h"

#include "app/MkCloseQuestion.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkWindow, vdialog)

void MkWindow::LoadInit(const vresource& layout) {
  Load(layout);
  PlaceOnDisplay();
}

void MkWindow::PlaceOnDisplay() {
  PlaceCentred();
}

void MkWindow::IssueCommand(vname name, vcommandContext* context) {
  vcommandContext::Origin origin = context ? context->GetOrigin() : vcommandContext::Origin::kProgram;
  vdialog::IssueCommand(name, nullptr, origin);
}

bool MkWindow::OwnerAgreesToClose() {
  // A null owner casts to null too, so a window without one agrees at once.
  auto* question = dynamic_cast<MkCloseQuestion*>(m_owner);
  if (!question) return true;
  // A question that fails keeps the window: nothing may go unasked.
  bool agreed = false;
  if (!vframe([&] { agreed = question->ConfirmClose(this); })) return false;
  return agreed;
}
