// The external DTD subset of an XML document, read where the document type declaration names
// one: its text is inserted at the reading position. XML reads it in the modes it is in.
#pragma once

#include <cstdint>

#include "parser/MkClause.h"

class MkExternalIDDeclsXML : public MkClause {
  VK_DECLARE_CLASS(MkExternalIDDeclsXML)
 public:
  MkExternalIDDeclsXML() = default;

  void Init() override;
  // With no subset pending the production passes at once, reading nothing.
  void Analyse() override;

  // Where the subset's text was inserted; 0 when nothing was.
  std::int32_t GetInsertPosition() const { return m_inserted; }

 private:
  std::int32_t m_inserted = 0;
};
