/*
 * Registers the context class and defines the receiver's default, which handles no selector.
 */
#include "kit/core/vcommandContext.h"

#include "kit/core/vcommandReceiver.h"

VK_DEFINE_CLASS(vcommandContext, vinstance)

int vcommandReceiver::IssueSelector(int, vcommandContext&) { return 0; }
