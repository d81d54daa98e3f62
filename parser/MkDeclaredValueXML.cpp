/*
 * Gives the keyword set eight of the fourteen SGML numbers.
 */
#include "parser/MkDeclaredValueXML.h"

VK_DEFINE_CLASS(MkDeclaredValueXML, MkKeywordSet)

void MkDeclaredValueXML::Init() {
  MkKeywordSet::Init();
  SetKeywords({603, 612, 611, 614, 616, 617, 629, 630});
}
