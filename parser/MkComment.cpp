/*
 * Defines the comment class over MkCharData, whose behaviour it takes unchanged.
 */
#include "parser/MkComment.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkComment, MkCharData)
