// Kit fonts, found from specification texts ("family:helvetica-size:12",
// "family:Arial-face:medium italic-size:9") and shared by everything that
// shows text in them.
#pragma once

#include <string>
#include <string_view>

// A font answers the family, face and size its specification text says,
// never those of the installed font the screen substitutes for it. Its
// metrics are the screen's, in the kit's units, unless the fixed-metrics
// switch is on: then every character of a font of size s is round(0.6 s)
// wide, the ascent ceil(s), the descent ceil(s / 4), whatever is installed,
// so layout tests give the same numbers everywhere.
class vfont {
 public:
  vfont(const vfont&) = delete;
  vfont& operator=(const vfont&) = delete;

  // The font of a specification: parts "family:", "face:" and "size:"
  // joined by '-', in any order; a missing size is 12, a missing family
  // "helvetica". The same text always gives the same object, which lives
  // until the program ends.
  static const vfont* FindFromSpec(std::string_view spec);
  // The kit's own font for items that name none: "family:helvetica-size:10".
  static const vfont* Default();

  static void SetFixedMetrics(bool fixed);
  static bool IsFixedMetrics();

  const std::string& GetSpec() const { return m_spec; }
  const std::string& GetFamily() const { return m_family; }
  const std::string& GetFace() const { return m_face; }
  double GetSize() const { return m_size; }
  bool IsBold() const { return m_bold; }
  bool IsItalic() const { return m_italic; }
  // The family and the size, as a dialog shows the font: "helvetica 12".
  std::string GetDisplayName() const;

  int GetAscent() const;
  int GetDescent() const;
  int GetLineHeight() const { return GetAscent() + GetDescent(); }
  // The width of a line of UTF-8 text.
  int TextWidth(std::string_view text) const;

 private:
  explicit vfont(std::string spec);
  friend struct vfontAccess;
  std::string m_spec;
  std::string m_family = "helvetica";
  std::string m_face;
  double m_size = 12;
  bool m_bold = false;
  bool m_italic = false;
};
