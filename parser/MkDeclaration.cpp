/*
 * Registers the declaration class; releasing its token is done inline in the header.
 */
#include "parser/MkDeclaration.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkDeclaration, MkClause)
