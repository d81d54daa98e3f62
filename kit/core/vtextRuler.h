// A kit text ruler: the paragraph attributes ("Wrap", "LeftIndent",
// "RightIndent", "Justification") that a text store's lines are laid out with.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kit/core/vinstance.h"
#include "kit/core/vname.h"

// Values are text, as the resource file and the style code write them:
// "Wrap" "On" or "Off"; the indents are 16.16 fixed-point numbers in decimal
// ("655360" is 10 units); "Justification" "Left", "Right", "Center" or "Full".
// A store keeps a pointer to its ruler, not a copy: rulers are shared by
// every text laid out alike, and their owner keeps them until the end.
class vtextRuler : public vinstance {
  VK_DECLARE_CLASS(vtextRuler)
 public:
  enum class Justification { kLeft, kRight, kCenter, kFull };

  vtextRuler() = default;

  void SetAttribute(vname name, std::string value);
  void RemoveAttribute(vname name);
  // The value, or null when the attribute is not set.
  const std::string* FindAttribute(vname name) const;

  // The attributes read for layout; unset or unreadable ones give wrapping
  // on, no indent and left justification.
  bool IsWrap() const;
  double GetLeftIndent() const;
  double GetRightIndent() const;
  Justification GetJustificationValue() const;

  // The 16.16 text of a number of units, for the indents.
  static std::string FixedText(double units);

 private:
  std::map<vname, std::string> m_attributes;
};
