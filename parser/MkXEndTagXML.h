// The end tag of an XML document; without a document type it must name the open element
// exactly (132), and some element must be open (133).
#pragma once

#include "parser/MkXEndTag.h"

class MkXEndTagXML : public MkXEndTag {
  VK_DECLARE_CLASS(MkXEndTagXML)
 public:
  MkXEndTagXML() = default;

  void DoXCheck() override;
  virtual void CheckEndTagWithoutDTD();
};
