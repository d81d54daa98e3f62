// The main view: the work area of the main window, in which the document
// windows live.
#pragma once

#include <vector>

#include "kit/gui/vcontrol.h"

class vdialog;

class vmainview : public vcontrol {
  VK_DECLARE_CLASS(vmainview)
 public:
  vmainview() = default;
  void Init() override;
  // Lets go of the windows it shows; they stay their owners'.
  void Destroy() override;

  // The view starts showing the window inside it (when the window opens);
  // a window in another main view leaves that one first.
  void AddChildWindow(vdialog* window);
  // Stops showing it there; the window is not deleted. Raises vargumentError
  // for a window the view does not show.
  void RemoveChildWindow(vdialog* window);
  const std::vector<vdialog*>& GetChildWindows() const { return m_children; }
  // The document window active inside the view, or null.
  vdialog* GetActiveChild() const;
  vsize GetPreferredSize() const override;

 private:
  friend class vdialog;
  // Shows a child's sub-window; called by the child's Open.
  void ShowChild(vdialog* window);
  // Hides it; called by the child's Close.
  void HideChild(vdialog* window);
  std::vector<vdialog*> m_children;
};
