/*
 * An empty check: it reports nothing and leaves its tokens alone.
 */
#include "parser/MkXPubId.h"

VK_DEFINE_CLASS(MkXPubId, MkXxCheck)

void MkXPubId::DoXCheck() {}
