/*
 * Releases the clause's own token when a parent would receive it; otherwise the base clause's
 * handling applies.
 */
#include "parser/MkProlog.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkProlog, MkClause)

void MkProlog::PassTokenUp() {
  if (GetToken() && GetParentClause()) {
    ReleaseOwnToken();
    return;
  }
  MkClause::PassTokenUp();
}
