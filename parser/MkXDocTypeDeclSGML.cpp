#include "parser/MkXDocTypeDeclSGML.h"

#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXDocTypeDeclSGML, MkXDocTypeDecl)

std::int32_t MkXDocTypeDeclSGML::ClosingRole() const {
  return MkDelimRole::kMdc;
}
