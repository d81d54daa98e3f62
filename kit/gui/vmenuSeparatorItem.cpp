/*
 * Defines the separator's class as a kind of vmenuItem.
 */
#include "kit/gui/vmenuSeparatorItem.h"

VK_DEFINE_CLASS(vmenuSeparatorItem, vmenuItem)
