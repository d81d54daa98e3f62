// A markup declaration: its check has used its token, which goes back to the pool.
#pragma once

#include "parser/MkClause.h"

class MkDeclaration : public MkClause {
  VK_DECLARE_CLASS(MkDeclaration)
 public:
  MkDeclaration() = default;

  void PassTokenUp() override { ReleaseOwnToken(); }
};
