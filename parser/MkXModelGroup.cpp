/*
 * Checks a model group's connectors and picks its members and occurrence indicator out of its
 * token tree.
 */
#include "parser/MkXModelGroup.h"

#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXModelGroup, MkXxGroup)

void MkXModelGroup::DoXCheck() {
  CheckConnectors();
}

std::vector<MkSGMLDataToken*> MkXModelGroup::Members() {
  return SelectByKind(MkDeclProduction::kContentToken);
}

std::int32_t MkXModelGroup::GetOccurrenceIndicator() {
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  // Children count from 1, so this is the last one. Any other last child, or an empty group, means
  // no indicator.
  MkSGMLDataToken* last = count > 0 ? group->ChildToken(count) : nullptr;
  return last && IsOccurrenceRole(last->GetCode()) ? last->GetCode() : 0;
}

bool MkXModelGroup::IsOccurrenceRole(std::int32_t code) {
  return code == MkDelimRole::kOpt || code == MkDelimRole::kPlus || code == MkDelimRole::kRep;
}
