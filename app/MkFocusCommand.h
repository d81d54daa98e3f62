// The focus command of the program's dialogs: the kit's dialog focus
// command under the program's own class name, which the resource file's
// dialogs name for their focus keys. The kit makes it, never the program.
#pragma once

#include "kit/gui/vdialogFocusCommand.h"

class MkFocusCommand : public vdialogFocusCommand {
  VK_DECLARE_CLASS(MkFocusCommand)
 public:
  MkFocusCommand() = default;

  void Init() override;
  // The kit's focus command, unchanged.
  int Issue(vcommandContext& context) override;
};
