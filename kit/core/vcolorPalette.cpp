// Colour palette entries, bounds checked.
#include "kit/core/vcolorPalette.h"

#include <algorithm>

// Clamped before the cast: -1 converted straight to size_t would ask for an enormous vector.
void vcolorPalette::SetCount(int count) { m_colors.resize(static_cast<std::size_t>(std::max(count, 0))); }

vcolorSpec vcolorPalette::GetColor(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return m_colors[static_cast<std::size_t>(index)];
}

void vcolorPalette::SetColor(int index, vcolorSpec color) {
  if (index < 0 || index >= GetCount()) return;
  m_colors[static_cast<std::size_t>(index)] = color;
}

int vcolorPalette::Add(vcolorSpec color) {
  m_colors.push_back(color);
  // The count has already grown: adding to a palette of 3 answers 3.
  return GetCount() - 1;
}

int vcolorPalette::Find(vcolorSpec color) const {
  // Searches from the front, so of duplicate colours the lowest index is found.
  auto it = std::find(m_colors.begin(), m_colors.end(), color);
  return it == m_colors.end() ? -1 : static_cast<int>(it - m_colors.begin());
}
