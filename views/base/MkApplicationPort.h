// What the views ask of the application: the control that receives the menu commands, the
// application's own commands, and the document windows it lists. The application implements it
// and is the installed one while it is the application (MkVAREKApp::SetInstance); with none
// installed (views on their own, start-up, shutdown) nothing is asked.
#pragma once

#include <cstdint>

class MkDocWindow;
class MkVControl;
class vdialog;

class MkApplicationPort {
 public:
  // The installed application, or null.
  static MkApplicationPort* Installed();
  // Null removes it.
  static void Install(MkApplicationPort* application);

  // The control the menu commands go to; a control that goes clears itself, which changes
  // nothing when another is the target.
  virtual void SetCommandTarget(MkVControl* controller) = 0;
  virtual void ClearCommandTarget(MkVControl* controller) = 0;
  virtual MkVControl* GetCommandTarget() const = 0;
  // A command for the application itself, as its menus would give it.
  virtual void Machine(std::int32_t command) = 0;
  // The Windows menu's entries of a document window: renamed after its title changed, taken
  // off as it closes (RemoveChildWindow when it stood inside the main window).
  virtual void RenameWindow(MkDocWindow* window) = 0;
  virtual void RemoveWindow(MkDocWindow* window) = 0;
  virtual void RemoveChildWindow(vdialog* window) = 0;

 protected:
  ~MkApplicationPort() = default;
};
