// The XML grammar: the grammar built from the five XML rule lists.
#pragma once

#include "syntax/MkSyntaxInfo.h"

class MkSyntaxInfoXML : public MkSyntaxInfo {
  VK_DECLARE_CLASS(MkSyntaxInfoXML)
 public:
  MkSyntaxInfoXML() = default;

  // The lists 1 to 5, in that order: the order fixes every element id.
  void BuildAll() override;

  // Each decodes one rule list.
  void LoadGrammarPart1();
  void LoadGrammarPart2();
  void LoadGrammarPart3();
  void LoadGrammarPart4();
  void LoadGrammarPart5();
};
