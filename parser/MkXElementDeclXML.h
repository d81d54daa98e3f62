// The element declaration of the XML grammar: one name, a model group, ANY or EMPTY; no name
// groups, exceptions, minimisation or comments.
#pragma once

#include "parser/MkXElementDecl.h"

class MkXElementDeclXML : public MkXElementDecl {
  VK_DECLARE_CLASS(MkXElementDeclXML)
 public:
  MkXElementDeclXML() = default;

  void DoXCheck() override;
  void DeclaredContent(MkElement* element) override;

 private:
  bool MixedFormHolds(MkSGMLDataToken* group, bool outermost);
};
