/*
 * Keeps a text ruler's justification and wrap width as named text attributes and reads them back
 * as numbers. The setters and Matches treat bad justifications alike, so a ruler can be looked up
 * with the same values it was made from.
 */
#include "views/MkRuler.h"

#include "foundation/base/MkGlobalMethods.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkRuler, vtextRuler)

namespace {
constexpr const char* kRulerJustifications[] = {"Left", "Right", "Center", "Full"};
const vname& RulerJustificationName() {
  static const vname name = vnameIntern("Justification");
  return name;
}
const vname& RulerRightIndentName() {
  static const vname name = vnameIntern("RightIndent");
  return name;
}
}  // namespace

MkRuler::MkRuler(std::int32_t justification, std::int32_t width) {
  vtextRuler::Init();
  SetJustification(justification);
  SetWrapWidth(width);
}

void MkRuler::Init() {
  vtextRuler::Init();
  SetAttribute(vnameIntern("Wrap"), "On");
  SetAttribute(vnameIntern("LeftIndent"), "0");
  SetAttribute(RulerJustificationName(), "Left");
}

std::int32_t MkRuler::GetJustification() const {
  const std::string* value = FindAttribute(RulerJustificationName());
  // A missing or unknown word falls out of the loop to kMkUnset, which no code from 0 to 3 equals,
  // so such a ruler never matches.
  for (std::int32_t code = 0; value && code < 4; ++code)
    if (*value == kRulerJustifications[code]) return code;
  return kMkUnset;
}

std::int32_t MkRuler::GetWrapWidth() const {
  const std::string* value = FindAttribute(RulerRightIndentName());
  if (!value) return 0;
  std::int32_t fixed = MkStringToInt(*value);
  // The attribute holds a fixed-point number with the whole part above the low 16 bits: 19660800
  // >> 16 gives 300. Missing or unreadable text counts as 0.
  return fixed == kMkBadNumber ? 0 : fixed >> 16;
}

bool MkRuler::Matches(std::int32_t justification, std::int32_t width) const {
  // Folded to left as in SetJustification: asking for 7 finds a ruler made with 7.
  if (justification < 0 || justification > 3) justification = 0;
  return GetJustification() == justification && GetWrapWidth() == width;
}

void MkRuler::SetJustification(std::int32_t justification) {
  if (justification < 0 || justification > 3) justification = 0;
  SetAttribute(RulerJustificationName(), kRulerJustifications[justification]);
}

void MkRuler::SetWrapWidth(std::int32_t width) { SetAttribute(RulerRightIndentName(), FixedText(width)); }
