// The external DTD subset production of the SGML grammar.
#pragma once

#include "parser/MkExternalIDDecls.h"

class MkExternalIDDeclsSGML : public MkExternalIDDecls {
  VK_DECLARE_CLASS(MkExternalIDDeclsSGML)
 public:
  MkExternalIDDeclsSGML() = default;
};
