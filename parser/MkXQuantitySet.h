// The quantity set of an SGML declaration's concrete syntax: each quantity it names is written
// into the document syntax's quantity set, which the name, literal and group checks read. A
// name the syntax does not know ends the parse; a value that does not fit 32 bits is reported
// and the quantity keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "parser/MkXxCheck.h"

class MkXQuantitySet : public MkXxCheck {
  VK_DECLARE_CLASS(MkXQuantitySet)
 public:
  static constexpr std::int32_t kNumberCode = 56;

  MkXQuantitySet() = default;

  void DoXCheck() override;
  // The decimal digits as a value; none when they are not all digits or the value does not fit.
  static std::optional<std::int32_t> ValueOf(std::string_view digits);
};
