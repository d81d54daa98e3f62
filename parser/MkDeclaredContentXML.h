// The declared content keyword of an XML element declaration: XML has only EMPTY.
#pragma once

#include "parser/MkKeywordSet.h"

class MkDeclaredContentXML : public MkKeywordSet {
  VK_DECLARE_CLASS(MkDeclaredContentXML)
 public:
  MkDeclaredContentXML() = default;
  // EMPTY.
  void Init() override;
};
