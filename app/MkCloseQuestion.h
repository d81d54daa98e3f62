// What an editing window's close box asks its owner (the document
// controller) before anything happens: whether the document may close. The
// question comes first so that a "no" leaves the document exactly as it was,
// still among the application's documents with its views live.
#pragma once

class MkWindow;

class MkCloseQuestion {
 public:
  virtual ~MkCloseQuestion() = default;
  // True when the window may close: nothing of the document changed, or the
  // user answered yes. False keeps the window and the document untouched.
  // On true the window leaves the Windows menu, the owner gets 1800 at once
  // and 3115 posted, so the owner must not ask a second time on that 3115.
  virtual bool ConfirmClose(MkWindow* window) = 0;
};
