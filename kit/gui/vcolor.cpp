/*
 * Gives out one shared colour object for each red, green and blue triple, and converts
 * specifications to and from hexadecimal text. Find makes an object when its triple is first asked
 * for and keeps it in a static table, so equal specifications get the same pointer.
 */
#include "kit/gui/vcolor.h"

#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

struct vcolorAccess {
  static std::unique_ptr<vcolor> Make(vcolorSpec spec) { return std::unique_ptr<vcolor>(new vcolor(spec)); }
};

const vcolor* vcolor::Find(vcolorSpec spec) {
  static std::map<std::tuple<int, int, int>, std::unique_ptr<vcolor>> table;
  auto key = std::make_tuple(spec.red, spec.green, spec.blue);
  auto it = table.find(key);
  if (it == table.end()) it = table.emplace(key, vcolorAccess::Make(spec)).first;
  return it->second.get();
}

std::string vcolor::ToText(vcolorSpec spec) {
  char text[16];
  std::snprintf(text, sizeof text, "#%04x%04x%04x", spec.red, spec.green, spec.blue);
  return text;
}

std::optional<vcolorSpec> vcolor::FromText(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 12 && text.size() != 6) return std::nullopt;
  // Twelve digits give components of four digits, six give components of two.
  std::size_t width = text.size() / 3;
  unsigned components[3];
  for (std::size_t i = 0; i < 3; ++i) {
    unsigned value = 0;
    for (char c : text.substr(i * width, width)) {
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    // Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 0xff becomes 0xffff, the
    // full 16-bit range.
    components[i] = width == 2 ? value * 257 : value;
  }
  return vcolorSpec{static_cast<std::uint16_t>(components[0]), static_cast<std::uint16_t>(components[1]),
                    static_cast<std::uint16_t>(components[2])};
}
