#include "parser/MkXDocTypeDeclXML.h"

#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXDocTypeDeclXML, MkXDocTypeDecl)

std::int32_t MkXDocTypeDeclXML::ClosingRole() const {
  return MkDelimRole::kTagc;
}
