// The prolog: its tokens have served its checks and never reach the document's token.
#pragma once

#include "parser/MkClause.h"

class MkProlog : public MkClause {
  VK_DECLARE_CLASS(MkProlog)
 public:
  MkProlog() = default;

  void PassTokenUp() override;
};
