/*
 * Defines the kit class record; the class's members are inline.
 */
#include "foundation/base/MkObject.h"

VK_DEFINE_CLASS(MkObject, vinstance)
