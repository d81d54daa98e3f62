// The main window: the menu bar and the main view in which the document
// windows live. Its close box is the quit road.
#pragma once

#include "app/MkWindow.h"

class vmainview;

class MkApplWindow : public MkWindow {
  VK_DECLARE_CLASS(MkApplWindow)
 public:
  MkApplWindow() = default;

  // Loads "Main DialogXML", puts a main view in the place of its "Scroller"
  // and titles the window after the application. Not shown yet. False when
  // the resource file has no such layout (the window is empty then). The
  // kit's Open shows it.
  virtual bool LoadMain();
  // The close box, and Quit: every document settles and closes, then the
  // final close is posted. When a document's save is cancelled nothing is
  // posted and the editor runs on.
  void Close() override;
  // Hides the window: the final close.
  virtual void CloseWindow();
  // The main view starts or stops showing a document window.
  virtual void AddChildWindow(vdialog* window);
  // Raises vargumentError for a window the main view does not show.
  virtual void RemoveChildWindow(vdialog* window);
  vmainview* GetMainView() const { return m_mainView; }

 private:
  vmainview* m_mainView = nullptr;  // one of the window's items
};
