// A modal confirmation dialog: a dialog from a layout that runs until one
// of its buttons (or the close box) ends it, and answers the button's name.
#pragma once

#include <string>

#include "kit/core/vinteraction.h"
#include "kit/gui/vdialog.h"

// The run goes through the interaction service (vinteract().RunDialog): the
// GUI shows this window; a test script answers instead, with the button and
// the values it gives the named items. Buttons without a command end the
// run; buttons with one issue it as in any dialog.
class vconfirm : public vdialog {
  VK_DECLARE_CLASS(vconfirm)
 public:
  vconfirm() = default;

  // The name of the button that ended the dialog, "" when it was closed.
  std::string RunModal();
  // The button name that RunModal answers for yes: "Ok".
  static constexpr const char* kOk = "Ok";
  // 1 when RunModal answered "Ok", else 2.
  int Process();

 private:
  vdialogAnswer RunWindow();
};
