/*
 * Gives the keyword set its three SGML numbers after the base Init.
 */
#include "parser/MkDeclaredContent.h"

VK_DEFINE_CLASS(MkDeclaredContent, MkKeywordSet)

void MkDeclaredContent::Init() {
  MkKeywordSet::Init();
  SetKeywords({603, 641, 609});
}
