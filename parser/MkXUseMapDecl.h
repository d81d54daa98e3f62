// A short reference use declaration (USEMAP): which map applies in which elements, kept as a
// use map in the short-reference manager the SGML parse registers. "#EMPTY" builds nothing.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "parser/MkXxDecl.h"

class MkIList;

class MkXUseMapDecl : public MkXxDecl {
  VK_DECLARE_CLASS(MkXUseMapDecl)
 public:
  static constexpr std::int32_t kMapSpecCode = 153;
  static constexpr std::int32_t kMapNameCode = 151;
  static constexpr std::int32_t kAssociatedTypeCode = 72;
  static constexpr std::int32_t kGenericIdCode = 30;
  static constexpr std::int32_t kNameGroupCode = 69;

  MkXUseMapDecl() = default;

  void DoXCheck() override;
  // The element names the declaration associates, in the order written; empty without any.
  virtual MkOwner<MkIList> AssociatedElements();
};
