// A pixel cursor: writes pixel indexes into an image one after the other.
#pragma once

#include <cstdint>

class vimage;

// Rows count from the bottom of the image, as the image's own do. The cursor
// never wraps to another row: a reader places it at the start of each row.
// A put outside the image writes nothing (the cursor still moves on). The
// image must outlive the open cursor; Close or destroy the cursor first.
class vpixmapCursor {
 public:
  vpixmapCursor() = default;
  explicit vpixmapCursor(vimage& image) { Open(image); }
  vpixmapCursor(const vpixmapCursor&) = delete;
  vpixmapCursor& operator=(const vpixmapCursor&) = delete;

  // At row 0, column 0: the bottom-left pixel.
  void Open(vimage& image);
  void Close();
  bool IsOpen() const { return m_image != nullptr; }

  // Any position is accepted; puts outside the image do nothing.
  void Place(int row, int column);
  // Writes the index at the cursor, then moves one column right.
  void Put(std::uint8_t index);

  int GetRow() const { return m_row; }
  int GetColumn() const { return m_column; }

 private:
  vimage* m_image = nullptr;
  int m_row = 0;
  int m_column = 0;
};
