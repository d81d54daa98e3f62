// A button command of one dialog: it reaches that dialog's target, so the dialog acts on the
// document it was opened for, whichever controller holds the focus; or, installed to answer
// through the dialog, the dialog's own Notify, and the dialog decides where it goes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/core/vcommand.h"

class MkDialogML;

class MkDialogCommand : public vcommand {
  VK_DECLARE_CLASS(MkDialogCommand)
 public:
  MkDialogCommand() = default;
  void Set(MkDialogML* dialog, std::int32_t number, bool throughDialog = false) {
    m_dialog = dialog;
    m_number = number;
    m_throughDialog = throughDialog;
  }
  int Issue(vcommandContext& context) override;

  // Each name of `names` (with its number) is answered by the dialog's own window first.
  struct Name {
    const char* name;
    std::int32_t number;
  };
  static void InstallOn(MkDialogML* dialog, const Name* names, std::size_t count,
                        bool throughDialog = false);

 private:
  MkDialogML* m_dialog = nullptr;  // the command's dialog owns it through its window
  std::int32_t m_number = 0;
  bool m_throughDialog = false;
};
