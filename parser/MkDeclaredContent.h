// The declared content keywords of an SGML element declaration.
#pragma once

#include "parser/MkKeywordSet.h"

class MkDeclaredContent : public MkKeywordSet {
  VK_DECLARE_CLASS(MkDeclaredContent)
 public:
  MkDeclaredContent() = default;
  // CDATA, RCDATA, EMPTY.
  void Init() override;
};
