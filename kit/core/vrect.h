// Plain rectangles and sizes of the kit's items, in the container's coordinates.
#pragma once

#include <cstdint>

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
};
