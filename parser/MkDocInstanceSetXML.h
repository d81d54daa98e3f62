// The document instance of an XML document: its beginning is announced.
#pragma once

#include "parser/MkClause.h"

class MkDocInstanceSetXML : public MkClause {
  VK_DECLARE_CLASS(MkDocInstanceSetXML)
 public:
  MkDocInstanceSetXML() = default;

  // 1510 to the parse's other controls, then the group.
  void Analyse() override;
};
