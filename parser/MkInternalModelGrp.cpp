/*
 * Hands the group's child tokens to the parent clause in order, then gives up its own emptied
 * token.
 */
#include "parser/MkInternalModelGrp.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "foundation/base/MkListExt.h"

VK_DEFINE_CLASS(MkInternalModelGrp, MkClause)

void MkInternalModelGrp::PassTokenUp() {
  MkSGMLDataToken* token = GetToken();
  MkClause* parent = GetParentClause();
  if (!token || !parent) {
    MkClause::PassTokenUp();
    return;
  }
  while (token->ChildCount() > 0) {
    // Child 1 is the first one left each time, since detaching shortens the list.
    auto* child = token->ChildToken(1);
    child->DetachFromParent();
    child->SetParent(nullptr);
    parent->AddChildToken(MkAdopt(child));
  }
  ReleaseOwnToken();
}
