// The kit image's size, palette and bounds-checked pixels.
#include "kit/core/vimage.h"

#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(vimage, vinstance)

void vimage::Init() {
  // The base call comes first because it raises on a second Init, before the fields of an image in
  // use are wiped.
  vinstance::Init();
  m_width = m_height = m_colorCount = 0;
  m_palette = {};
  m_pixels.clear();
}

void vimage::Destroy() {
  m_pixels = {};
  m_palette = {};
  m_width = m_height = m_colorCount = 0;
  vinstance::Destroy();
}

// Raises on an image already initialised, since it goes through Init; CopyFrom alone replaces the
// content of a live one.
void vimage::InitCopy(const vimage& source) {
  Init();
  CopyFrom(source);
}

void vimage::CopyFrom(const vimage& source) {
  if (&source == this) return;
  m_width = source.m_width;
  m_height = source.m_height;
  m_colorCount = source.m_colorCount;
  m_palette = source.m_palette;
  m_pixels = source.m_pixels;
}

void vimage::SetSize(int width, int height, int colorCount) {
  // The pixel limit bites within the side limits: 10000 x 10000 passes the side test, but its
  // 100,000,000 pixels exceed 67,108,864.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long>(width) * height > kMaxPixels)
    throw vargumentError(kMkUnset, "vimage::SetSize - image size out of range");
  if (colorCount < 0 || colorCount > kMaxColors)
    throw vargumentError(kMkUnset, "vimage::SetSize - colour count out of range");
  // Filled before the sizes are stored, so the old sizes still stand if the allocation raises.
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  m_width = width;
  m_height = height;
  m_colorCount = colorCount;
}

std::uint8_t vimage::GetPixel(int row, int column) const {
  if (row < 0 || row >= m_height || column < 0 || column >= m_width) return 0;
  // In an image 3 wide, row 2 column 1 is element 2 * 3 + 1 = 7.
  return m_pixels[static_cast<std::size_t>(row) * m_width + column];
}

void vimage::SetPixel(int row, int column, std::uint8_t index) {
  if (row < 0 || row >= m_height || column < 0 || column >= m_width) return;
  m_pixels[static_cast<std::size_t>(row) * m_width + column] = index;
}
