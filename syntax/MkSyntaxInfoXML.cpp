/*
 * Decodes the five rule lists in turn into one element set, so a clause named in two lists is
 * still one element.
 */
#include "syntax/MkSyntaxInfoXML.h"

#include "syntax/MkXMLRules.h"

VK_DEFINE_CLASS(MkSyntaxInfoXML, MkSyntaxInfo)

void MkSyntaxInfoXML::BuildAll() {
  // Ids go out from 1000 at first mention, so this list's elements get the lowest.
  LoadGrammarPart1();
  LoadGrammarPart2();
  LoadGrammarPart3();
  LoadGrammarPart4();
  LoadGrammarPart5();
}

void MkSyntaxInfoXML::LoadGrammarPart1() {
  BuildFromRules(MkXMLRules::kList1);
}
void MkSyntaxInfoXML::LoadGrammarPart2() {
  BuildFromRules(MkXMLRules::kList2);
}
void MkSyntaxInfoXML::LoadGrammarPart3() {
  BuildFromRules(MkXMLRules::kList3);
}
void MkSyntaxInfoXML::LoadGrammarPart4() {
  BuildFromRules(MkXMLRules::kList4);
}
void MkSyntaxInfoXML::LoadGrammarPart5() {
  BuildFromRules(MkXMLRules::kList5);
}
