/*
 * Adds nothing to MkExternalIDDecls but a class of its own.
 */
#include "parser/MkExternalIDDeclsSGML.h"

VK_DEFINE_CLASS(MkExternalIDDeclsSGML, MkExternalIDDecls)
