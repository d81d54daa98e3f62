// The base of every non-modal dialog: a program object that owns one kit
// dialog window built from a named layout, knows the document it belongs to
// (if any) and the target that receives its commands.
#pragma once

#include <cstdint>

#include "app/MkDialog.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vinstance.h"
#include "kit/core/vname.h"

class MkDialog;
class MkHandle;
class MkManager;
class MkVControl;
class vdialog;

// Made on first use by its owner, set up once (which builds the window),
// shown and hidden any number of times, deleted by its owner; deleting it
// deletes the window.
class MkDialogML : public vinstance {
  VK_DECLARE_CLASS(MkDialogML)
 public:
  MkDialogML() = default;
  void Init() override;
  // Deletes the kit dialog.
  void Destroy() override;

  // Stores target and owner and builds the window (Build). An owner that is
  // a document has its editing window lead the dialog.
  void Setup(MkVControl* owner, MkManager* target);

  // Hides the window; the objects stay.
  virtual void Close();
  // Application-wide dialogs: the main window becomes the leader.
  virtual void Open();
  virtual MkDialog* GetDialog() const { return m_dialog.get(); }
  // A list view of the dialog changed its selected row (from 1).
  virtual void ListSelected(std::int32_t row, vinstance* listView);
  // Loads the layout and makes the kit dialog; the base makes none.
  virtual void Build(MkVControl* owner);
  // Shows the window.
  virtual void Show();
  // The dialog's commands. The base passes 1102 (activated) to the target
  // and ignores every other command.
  virtual void Notify(std::int32_t command);
  virtual void Raise();
  virtual void BringToFront();
  virtual void SetOwnerWindow(vdialog* window);
  virtual void SetTarget(MkManager* target) { m_target = target; }
  // Takes the handle's text as the title; the handle stays the caller's.
  virtual void SetTitle(MkHandle* title);

  MkVControl* GetOwner() const { return m_owner; }
  MkManager* GetTarget() const { return m_target; }

 protected:
  // The shape of every Build: the layout found through the application
  // (its "Dialogs" first, then the top of the resource file), loaded into a
  // new kit dialog that is centred and knows this object. False, with an
  // empty window, when there is no such layout.
  bool BuildFromLayout(vname layout);

 private:
  MkVControl* m_owner = nullptr;  // not owned
  MkManager* m_target = nullptr;  // not owned
  MkOwner<MkDialog> m_dialog;
};
