/*
 * Runs the four shared group checks with names as the member kind, and selects members by that
 * kind.
 */
#include "parser/MkXNameGroup.h"

#include "parser/MkReservedNameCodes.h"

VK_DEFINE_CLASS(MkXNameGroup, MkXxGroup)

void MkXNameGroup::DoXCheck() {
  CheckConnectors();
  CheckMembers(MkDeclProduction::kName);
  CheckGroupEntity();
  CheckConnectorEntities();
}

std::vector<MkSGMLDataToken*> MkXNameGroup::Members() {
  return SelectByKind(MkDeclProduction::kName);
}
