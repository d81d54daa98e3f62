// Kit colours: shared colour objects for 16-bit colour specifications, and
// the text form a text style's "Color" attribute holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/core/vcolorSpec.h"

class vcolor {
 public:
  vcolor(const vcolor&) = delete;
  vcolor& operator=(const vcolor&) = delete;

  // The one colour object of a specification; it lives until the program ends.
  static const vcolor* Find(vcolorSpec spec);
  vcolorSpec GetSpec() const { return m_spec; }

  // "#RRRRGGGGBBBB", 16-bit components in hexadecimal; the reader also takes
  // "#RRGGBB" with 8-bit components. Nothing for any other text.
  static std::string ToText(vcolorSpec spec);
  static std::optional<vcolorSpec> FromText(std::string_view text);

 private:
  explicit vcolor(vcolorSpec spec) : m_spec(spec) {}
  friend struct vcolorAccess;
  vcolorSpec m_spec;
};
