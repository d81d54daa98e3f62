/*
 * Keeps paragraph attributes as text and converts them anew each time a layout getter runs. The
 * getters share one lookup, whose null answer selects their default. FixedText writes the number
 * form that the indent getters read back.
 */
#include "kit/core/vtextRuler.h"

#include <cmath>

#include "kit/core/vnumber.h"

VK_DEFINE_CLASS(vtextRuler, vinstance)

namespace {
double Fixed(const std::string* text) {
  if (!text) return 0;
  std::int32_t value = vnumberParseGuarded(*text);
  // "98304" gives 1.5 units. Without the check, a failed parse would pass -7777 on as a small
  // negative indent.
  return value == kMkBadNumber ? 0 : value / 65536.0;
}
}  // namespace

void vtextRuler::SetAttribute(vname name, std::string value) {
  if (name) m_attributes[name] = std::move(value);
}

void vtextRuler::RemoveAttribute(vname name) { m_attributes.erase(name); }

const std::string* vtextRuler::FindAttribute(vname name) const {
  // The answer points into the map, so it dangles once the attribute is removed.
  auto it = m_attributes.find(name);
  return it == m_attributes.end() ? nullptr : &it->second;
}

bool vtextRuler::IsWrap() const {
  const std::string* wrap = FindAttribute(vnameIntern("Wrap"));
  // The match is exact: "off" still wraps.
  return !wrap || *wrap != "Off";
}

double vtextRuler::GetLeftIndent() const { return Fixed(FindAttribute(vnameIntern("LeftIndent"))); }
double vtextRuler::GetRightIndent() const { return Fixed(FindAttribute(vnameIntern("RightIndent"))); }

vtextRuler::Justification vtextRuler::GetJustificationValue() const {
  const std::string* value = FindAttribute(vnameIntern("Justification"));
  if (!value) return Justification::kLeft;
  if (*value == "Right") return Justification::kRight;
  if (*value == "Center") return Justification::kCenter;
  if (*value == "Full") return Justification::kFull;
  return Justification::kLeft;
}

std::string vtextRuler::FixedText(double units) {
  return vnumberFormat(static_cast<std::int64_t>(std::lround(units * 65536.0)));
}
