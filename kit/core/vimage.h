// The kit image: width x height pixel indexes into a colour palette, rows
// counted from the bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/core/vcolorPalette.h"
#include "kit/core/vinstance.h"

class vimage : public vinstance {
  VK_DECLARE_CLASS(vimage)
 public:
  // Limits that keep a picture from outside from asking for unbounded memory.
  static constexpr int kMaxSide = 65535;
  static constexpr long kMaxPixels = 64L * 1024 * 1024;
  static constexpr int kMaxColors = 256;

  vimage() = default;
  vimage(const vimage&) = delete;
  vimage& operator=(const vimage&) = delete;

  // An empty image: 0 x 0, no colours.
  void Init() override;
  void Destroy() override;
  // Init, then a copy of the source's size, colour count, palette and pixels.
  void InitCopy(const vimage& source);
  void CopyFrom(const vimage& source);

  // Every pixel becomes index 0. A side outside [0, kMaxSide], more than
  // kMaxPixels pixels or a colour count outside [0, kMaxColors] raises an
  // argument error and leaves the image as it was.
  void SetSize(int width, int height, int colorCount);
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetColorCount() const { return m_colorCount; }

  const vcolorPalette& GetPalette() const { return m_palette; }
  // The image keeps its own copy.
  void SetPalette(const vcolorPalette& palette) { m_palette = palette; }

  // Row 0 is the bottom row. Outside the image: 0, and no write.
  std::uint8_t GetPixel(int row, int column) const;
  void SetPixel(int row, int column, std::uint8_t index);
  // Row by row from the bottom, each row `width` indexes from the left.
  const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }

 private:
  int m_width = 0;
  int m_height = 0;
  int m_colorCount = 0;
  vcolorPalette m_palette;
  std::vector<std::uint8_t> m_pixels;
};
