// Plain points, rectangles and sizes of the kit's items, in the container's coordinates.
#pragma once

#include <cstdint>

struct vpoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const vpoint&, const vpoint&) = default;
};

struct vsize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const vsize&, const vsize&) = default;
};

struct vrect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const vrect&, const vrect&) = default;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // Left and bottom edges inclusive, right and top exclusive.
  bool Contains(vpoint p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Intersects(const vrect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
  }
};
