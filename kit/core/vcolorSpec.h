// A colour as red, green and blue in the kit's 16-bit range.
#pragma once

#include <cstdint>

struct vcolorSpec {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;

  // 8-bit components scaled by 257, so 0 stays 0 and 255 becomes 65535.
  static constexpr vcolorSpec FromRGB8(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {static_cast<std::uint16_t>(r * 257), static_cast<std::uint16_t>(g * 257),
            static_cast<std::uint16_t>(b * 257)};
  }

  friend bool operator==(const vcolorSpec&, const vcolorSpec&) = default;
};
