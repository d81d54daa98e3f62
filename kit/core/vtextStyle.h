// A kit text style: the character attributes ("Font", "Bold", "Italic",
// "Underline", "Color", ...) that a range of a text store is shown with.
#pragma once

#include <map>
#include <string>

#include "kit/core/vname.h"

// A plain value: stores keep their own copies, so a style that its maker
// deletes can never leave a store pointing at freed memory.
class vtextStyle {
 public:
  // Sets or replaces one attribute; the value is text ("On", "Off", a font
  // description, a colour) that the text view interprets.
  void SetAttribute(vname name, std::string value);
  void RemoveAttribute(vname name);
  // The value, or null when the attribute is not set.
  const std::string* FindAttribute(vname name) const;
  bool HasAttribute(vname name) const { return FindAttribute(name) != nullptr; }
  bool IsEmpty() const { return m_attributes.empty(); }
  const std::map<vname, std::string>& GetAttributes() const { return m_attributes; }

  friend bool operator==(const vtextStyle&, const vtextStyle&) = default;

 private:
  // Interned names compare by identity, so the pointer is the key.
  std::map<vname, std::string> m_attributes;
};
