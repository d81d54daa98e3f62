/*
 * Only registers the class, whose check stands in the header.
 */
#include "parser/MkXReplaceableCharDataXML.h"

VK_DEFINE_CLASS(MkXReplaceableCharDataXML, MkXxCheck)
