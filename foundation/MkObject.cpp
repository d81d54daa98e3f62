/*
 * Registers MkObject as a class derived from vinstance.
 */
#include "foundation/MkObject.h"

VK_DEFINE_CLASS(MkObject, vinstance)
