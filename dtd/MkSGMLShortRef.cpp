/*
 * Gives the marker class its runtime class definition without registering a factory for it.
 */
#include "dtd/MkSGMLShortRef.h"

VK_DEFINE_CLASS(MkSGMLShortRef, MkBasicData)
