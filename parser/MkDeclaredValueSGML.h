// The declared value keywords of an SGML attribute definition.
#pragma once

#include "parser/MkKeywordSet.h"

class MkDeclaredValueSGML : public MkKeywordSet {
  VK_DECLARE_CLASS(MkDeclaredValueSGML)
 public:
  MkDeclaredValueSGML() = default;
  // CDATA, ENTITY, ENTITIES, ID, IDREF, IDREFS, NAME, NAMES, NMTOKEN, NMTOKENS, NUMBER, NUMBERS, NUTOKEN, NUTOKENS.
  void Init() override;
};
