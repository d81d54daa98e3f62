// The SGML grammar: the grammar built from the six SGML rule lists.
#pragma once

#include "syntax/MkSyntaxInfo.h"

class MkSyntaxInfoSGML : public MkSyntaxInfo {
  VK_DECLARE_CLASS(MkSyntaxInfoSGML)
 public:
  MkSyntaxInfoSGML() = default;

  // The lists in the order 1, 3, 4, 5, 6, 2: the order fixes every element id.
  void BuildAll() override;

  // Each decodes one rule list.
  void LoadGrammarPart1();
  void LoadGrammarPart2();
  void LoadGrammarPart3();
  void LoadGrammarPart4();
  void LoadGrammarPart5();
  void LoadGrammarPart6();
};
