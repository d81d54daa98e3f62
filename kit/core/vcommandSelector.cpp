/*
 * Forwards the command's number to the receiver in the context, which the chain sets before
 * issuing.
 */
#include "kit/core/vcommandSelector.h"

#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandReceiver.h"

VK_DEFINE_CLASS(vcommandSelector, vcommand)

int vcommandSelector::Issue(vcommandContext& context) {
  vcommandReceiver* receiver = context.GetReceiver();
  return receiver ? receiver->IssueSelector(m_selector, context) : 0;
}
