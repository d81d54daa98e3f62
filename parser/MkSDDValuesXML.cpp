/*
 * Fills the keyword set with two codes after the base Init.
 */
#include "parser/MkSDDValuesXML.h"

VK_DEFINE_CLASS(MkSDDValuesXML, MkKeywordSet)

void MkSDDValuesXML::Init() {
  MkKeywordSet::Init();
  SetKeywords({804, 803});
}
