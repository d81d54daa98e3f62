// A set of declarations that ends where the declaration subset closes (DSC).
#pragma once

#include "parser/MkClause.h"

class MkDeclSet : public MkClause {
  VK_DECLARE_CLASS(MkDeclSet)
 public:
  MkDeclSet() = default;

 protected:
  // DSC behind the separators finishes the set; otherwise the next item is analysed.
  void AnalyseCurrent() override;
  // Each item is looked at first: a DSC ahead ends the set.
  bool PassesSureItems() const override { return false; }
};
