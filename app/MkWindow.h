// The base of the editor's windows: a kit dialog window that places itself
// when its layout loads, and the controller its document windows send their
// close commands to.
#pragma once

#include "kit/gui/vdialog.h"

class MkManager;

class MkWindow : public vdialog {
  VK_DECLARE_CLASS(MkWindow)
 public:
  MkWindow() = default;

  // The kit's load, then PlaceOnDisplay.
  virtual void LoadInit(const vresource& layout);
  // Centred on the display, kept inside it.
  virtual void PlaceOnDisplay();
  // The command bound to the name, issued along the window's road.
  virtual void IssueCommand(vname name, vcommandContext* context);

  MkManager* GetOwner() const { return m_owner; }
  void SetOwner(MkManager* owner) { m_owner = owner; }
  // The close hook: asks the owner when it answers MkCloseQuestion (the
  // document controller), else agrees. Asked before a close does anything.
  bool OwnerAgreesToClose();

 private:
  MkManager* m_owner = nullptr;  // not owned; null for the main window
};
