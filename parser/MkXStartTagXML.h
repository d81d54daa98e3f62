// The start tag of an XML document. With a document type the element is placed by its
// declared model; without one the tags build the definitions as they come: the first element
// is the document element, each new child joins its parent's model as a choice, and an
// element first seen as an empty-element tag is EMPTY until one of it holds content.
#pragma once

#include "parser/MkXStartTag.h"

class MkXStartTagXML : public MkXStartTag {
  VK_DECLARE_CLASS(MkXStartTagXML)
 public:
  MkXStartTagXML() = default;

  void DoXCheck() override;
  void ProcessAttributes() override;
  virtual void CheckStartTagWithoutDTD();
  // The tag's element in the model, its definition made or widened; the unit opened.
  virtual bool InferDefinitions();
};
