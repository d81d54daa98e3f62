// The external DTD subset of an XML document, read where the document type declaration names one.
#pragma once

#include "parser/MkClause.h"

class MkExternalIDDeclsXML : public MkClause {
  VK_DECLARE_CLASS(MkExternalIDDeclsXML)
 public:
  MkExternalIDDeclsXML() = default;

  // With no subset pending the production passes at once, reading nothing.
  void Analyse() override;
};
