/*
 * Defines the class for mixed content, whose behaviour is inline in its header.
 */
#include "parser/MkXMixedContent.h"

VK_DEFINE_CLASS(MkXMixedContent, MkXxMarkup)
