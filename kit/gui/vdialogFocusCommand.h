// The dialog focus command: what a dialog's focus keys issue. It moves the
// keyboard focus as Tab does, to the next item of the window's Tab order,
// or with the backward flag to the previous one, as Shift+Tab does.
#pragma once

#include <string_view>

#include "kit/core/vcommand.h"

class vdialog;

// A layout names the class of its focus commands ("focuscommand"); the
// dialog then makes two of that class through the class registry, one each
// way, and binds Tab and Shift+Tab to them in its own command space.
class vdialogFocusCommand : public vcommand {
  VK_DECLARE_CLASS(vdialogFocusCommand)
 public:
  vdialogFocusCommand() = default;

  bool IsBackward() const { return m_backward; }
  void SetBackward(bool backward) { m_backward = backward; }

  // Moves the focus on from the item that issued it (the context's source),
  // or from the focused widget of the window that did. 1 when the focus
  // moved, 0 when nothing else takes it.
  int Issue(vcommandContext& context) override;

  // Makes the dialog's focus commands of the class named and binds the
  // focus keys to them. False, with a message naming the layout, when the
  // name is no registered dialog focus command class; Tab keeps moving the
  // focus then.
  static bool Install(vdialog& dialog, std::string_view className);

 private:
  bool m_backward = false;
};
