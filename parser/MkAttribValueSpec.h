// An attribute value specification: none where the tag closes.
#pragma once

#include "parser/MkClause.h"

class MkAttribValueSpec : public MkClause {
  VK_DECLARE_CLASS(MkAttribValueSpec)
 public:
  MkAttribValueSpec() = default;

  void Analyse() override;
};
