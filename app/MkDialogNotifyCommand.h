// A button command answered by its own dialog's Notify, whichever controller is the command
// target: the dialog decides where the command goes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/core/vcommand.h"

class MkDialogML;

class MkDialogNotifyCommand : public vcommand {
  VK_DECLARE_CLASS(MkDialogNotifyCommand)
 public:
  MkDialogNotifyCommand() = default;
  void Set(MkDialogML* dialog, std::int32_t number) {
    m_dialog = dialog;
    m_number = number;
  }
  int Issue(vcommandContext& context) override;

  struct Name {
    const char* name;
    std::int32_t number;
  };
  // Each name of `names` is answered by the dialog's own window with its number.
  static void InstallOn(MkDialogML* dialog, const Name* names, std::size_t count);

 private:
  MkDialogML* m_dialog = nullptr;  // the command's dialog owns it through its window
  std::int32_t m_number = 0;
};
