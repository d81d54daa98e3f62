/*
 * Gives the keyword set one number, 609, which the SGML set shares.
 */
#include "parser/MkDeclaredContentXML.h"

VK_DEFINE_CLASS(MkDeclaredContentXML, MkKeywordSet)

void MkDeclaredContentXML::Init() {
  MkKeywordSet::Init();
  SetKeywords({609});
}
