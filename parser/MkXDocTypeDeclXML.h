// The document type declaration of the XML grammar.
#pragma once

#include "parser/MkXDocTypeDecl.h"

class MkXDocTypeDeclXML : public MkXDocTypeDecl {
  VK_DECLARE_CLASS(MkXDocTypeDeclXML)
 public:
  MkXDocTypeDeclXML() = default;

 protected:
  std::int32_t ClosingRole() const override;
};
