/*
 * Feeds six rule lists through the inherited compile and decode step into one element set. A
 * clause gets its element when a list first names it, so a later list can complete a production an
 * earlier one only referred to.
 */
#include "syntax/MkSyntaxInfoSGML.h"

#include "syntax/MkSGMLRules.h"

VK_DEFINE_CLASS(MkSyntaxInfoSGML, MkSyntaxInfo)

void MkSyntaxInfoSGML::BuildAll() {
  LoadGrammarPart1();
  LoadGrammarPart3();
  LoadGrammarPart4();
  LoadGrammarPart5();
  LoadGrammarPart6();
  LoadGrammarPart2();
}

void MkSyntaxInfoSGML::LoadGrammarPart1() {
  BuildFromRules(MkSGMLRules::kList1);
}
void MkSyntaxInfoSGML::LoadGrammarPart2() {
  BuildFromRules(MkSGMLRules::kList2);
}
void MkSyntaxInfoSGML::LoadGrammarPart3() {
  BuildFromRules(MkSGMLRules::kList3);
}
void MkSyntaxInfoSGML::LoadGrammarPart4() {
  BuildFromRules(MkSGMLRules::kList4);
}
void MkSyntaxInfoSGML::LoadGrammarPart5() {
  BuildFromRules(MkSGMLRules::kList5);
}
void MkSyntaxInfoSGML::LoadGrammarPart6() {
  BuildFromRules(MkSGMLRules::kList6);
}
