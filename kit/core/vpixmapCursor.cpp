// The pixel cursor; the image checks the bounds of every write.
#include "kit/core/vpixmapCursor.h"

#include "kit/core/vimage.h"

void vpixmapCursor::Open(vimage& image) {
  m_image = &image;
  m_row = 0;
  m_column = 0;
}

void vpixmapCursor::Close() { m_image = nullptr; }

void vpixmapCursor::Place(int row, int column) {
  m_row = row;
  m_column = column;
}

void vpixmapCursor::Put(std::uint8_t index) {
  if (!m_image) return;
  m_image->SetPixel(m_row, m_column, index);
  // Saturates instead of overflowing after a long run of puts past the end.
  if (m_column < m_image->GetWidth()) ++m_column;
}
