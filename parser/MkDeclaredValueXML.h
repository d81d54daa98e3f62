// The declared value keywords of an XML attribute definition.
#pragma once

#include "parser/MkKeywordSet.h"

class MkDeclaredValueXML : public MkKeywordSet {
  VK_DECLARE_CLASS(MkDeclaredValueXML)
 public:
  MkDeclaredValueXML() = default;
  // CDATA, ENTITY, ENTITIES, ID, IDREF, IDREFS, NMTOKEN, NMTOKENS.
  void Init() override;
};
