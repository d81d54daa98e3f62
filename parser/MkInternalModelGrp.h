// A group written inside a rule: its items join the enclosing production's token.
#pragma once

#include "parser/MkClause.h"

class MkInternalModelGrp : public MkClause {
  VK_DECLARE_CLASS(MkInternalModelGrp)
 public:
  MkInternalModelGrp() = default;

  void PassTokenUp() override;
};
