/*
 * Defines the class; its Run and DoXCheck lead to no action.
 */
#include "parser/MkXDocInstanceSet.h"

VK_DEFINE_CLASS(MkXDocInstanceSet, MkXxMarkup)
