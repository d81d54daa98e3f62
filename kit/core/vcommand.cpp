/*
 * Registers the base command class, whose Issue answers 0, not handled.
 */
#include "kit/core/vcommand.h"

VK_DEFINE_CLASS(vcommand, vinstance)

int vcommand::Issue(vcommandContext&) { return 0; }
