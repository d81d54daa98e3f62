/*
 * Gives the keyword set its fourteen SGML numbers after the base Init.
 */
#include "parser/MkDeclaredValueSGML.h"

VK_DEFINE_CLASS(MkDeclaredValueSGML, MkKeywordSet)

void MkDeclaredValueSGML::Init() {
  MkKeywordSet::Init();
  SetKeywords({603, 612, 611, 614, 616, 617, 626, 627, 629, 630, 632, 633, 634, 635});
}
