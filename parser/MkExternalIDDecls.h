// The external DTD subset of an SGML document, read where the document type declaration names
// one: its text is inserted at the reading position and parsed in the declarations' mode.
#pragma once

#include <cstdint>

#include "parser/MkClause.h"

class MkExternalIDDecls : public MkClause {
  VK_DECLARE_CLASS(MkExternalIDDecls)
 public:
  MkExternalIDDecls() = default;

  void Init() override;
  // With no subset pending the production passes at once, reading nothing.
  void Analyse() override;
  // The mode pushed for the subset goes before the group ends.
  void AdvanceByStatus(std::int32_t flag) override;

  // Where the subset's text was inserted; 0 when nothing was.
  std::int32_t GetInsertPosition() const { return m_inserted; }

 private:
  std::int32_t m_inserted = 0;
  bool m_pushed = false;
};
