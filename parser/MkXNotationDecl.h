// The notation declaration: a notation of the notation manager, with its name as written, its
// identifier and the comment after it.
#pragma once

#include "parser/MkXEntityDecl.h"

class MkNotation;

class MkXNotationDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXNotationDecl)
 public:
  MkXNotationDecl() = default;

  void DoXCheck() override;
  virtual void NotationID(MkSGMLDataToken* identifier, MkNotation* notation);
};
