// The document instance of an SGML document: the expanded grammar below the prolog is dropped
// and the beginning of the instance announced.
#pragma once

#include "parser/MkClause.h"

class MkDocInstanceSet : public MkClause {
  VK_DECLARE_CLASS(MkDocInstanceSet)
 public:
  MkDocInstanceSet() = default;

  // The prolog's nodes go, 1510 to the parse's other controls, then the group.
  void Analyse() override;
};
