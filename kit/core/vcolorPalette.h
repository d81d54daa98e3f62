// A colour palette: the ordered colours an image's pixel indexes refer to.
#pragma once

#include <vector>

#include "kit/core/vcolorSpec.h"

// A plain value: copying it copies the colours.
class vcolorPalette {
 public:
  int GetCount() const { return static_cast<int>(m_colors.size()); }
  // New entries are black; a negative count empties the palette.
  void SetCount(int count);
  // Black for an index outside the palette.
  vcolorSpec GetColor(int index) const;
  // An index outside the palette changes nothing.
  void SetColor(int index, vcolorSpec color);
  // Appends the colour; answers its index.
  int Add(vcolorSpec color);
  // The first index holding exactly this colour, or -1.
  int Find(vcolorSpec color) const;

  friend bool operator==(const vcolorPalette&, const vcolorPalette&) = default;

 private:
  std::vector<vcolorSpec> m_colors;
};
