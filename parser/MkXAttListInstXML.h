// The attribute specification list of an XML start tag. Without a document type the element's
// attributes are what its tags give: the first tag with attributes defines them (CDATA, no
// default), later tags may add more. An attribute named "XML-LINK" makes the element the
// source of a link entity.
#pragma once

#include "parser/MkXAttListInst.h"

class MkXAttListInstXML : public MkXAttListInst {
  VK_DECLARE_CLASS(MkXAttListInstXML)
 public:
  static constexpr const char* kLinkAttributeName = "XML-LINK";

  MkXAttListInstXML() = default;

  void DoXCheck() override;
  virtual void CheckWithoutDTD();
  virtual void MakeLinkEntity();
};
