// The clause of a grammar item whose parse-class code names no class: it fails at once, so a
// grammar that refers to a production no rule defines is read as far as it can be.
#pragma once

#include "parser/MkClause.h"

class MkUnknownClause : public MkClause {
  VK_DECLARE_CLASS(MkUnknownClause)
 public:
  MkUnknownClause() = default;

  // Result 1 and report; the input is not read.
  void Analyse() override;
};
