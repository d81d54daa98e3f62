// The document type declaration of the SGML grammar.
#pragma once

#include "parser/MkXDocTypeDecl.h"

class MkXDocTypeDeclSGML : public MkXDocTypeDecl {
  VK_DECLARE_CLASS(MkXDocTypeDeclSGML)
 public:
  MkXDocTypeDeclSGML() = default;

 protected:
  std::int32_t ClosingRole() const override;
};
