/*
 * Runs the four shared group checks with name tokens as the member kind, and selects members by
 * that kind.
 */
#include "parser/MkXNameTokenGroup.h"

#include "parser/MkReservedNameCodes.h"

VK_DEFINE_CLASS(MkXNameTokenGroup, MkXxGroup)

void MkXNameTokenGroup::DoXCheck() {
  CheckConnectors();
  CheckMembers(MkDeclProduction::kNameToken);
  CheckGroupEntity();
  CheckConnectorEntities();
}

std::vector<MkSGMLDataToken*> MkXNameTokenGroup::Members() {
  return SelectByKind(MkDeclProduction::kNameToken);
}
