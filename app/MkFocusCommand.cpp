#include "app/MkFocusCommand.h"

VK_DEFINE_CLASS(MkFocusCommand, vdialogFocusCommand)

void MkFocusCommand::Init() { vdialogFocusCommand::Init(); }

int MkFocusCommand::Issue(vcommandContext& context) { return vdialogFocusCommand::Issue(context); }
