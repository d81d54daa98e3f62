/*
 * Owns one picture for a clump and gives layout a fixed square size. The page-break answer is
 * computed from the clump's current position and bounds, so it means something only once the clump
 * has been placed.
 */
#include "views/MkGIFChunk.h"

#include "foundation/base/MkGlobalMethods.h"
#include "views/MkClumpHost.h"

VK_DEFINE_CLASS(MkGIFChunk, MkVClump)

void MkGIFChunk::Init() {
  MkVClump::Init();
  m_picture.reset();
}

void MkGIFChunk::Destroy() {
  m_picture.reset();
  MkVClump::Destroy();
}

bool MkGIFChunk::HandleButtonDown(const vbuttonEvent& event) {
  const bool handled = MkVClump::HandleButtonDown(event);
  MkBeep();
  return handled;
}

vsize MkGIFChunk::PlaceAt(std::int32_t x, std::int32_t y) {
  const vsize size = MkVClump::PlaceAt(x, y);
  if (size.height != 0) InvalToRightEdge(x, y, size.width, size.height);
  return size;
}

void MkGIFChunk::MeasureSize() {
  SetMeasured(kDefaultSide, kDefaultSide);
}

// With a page area of 700 and a picture 200 high at 600, a page from 0 ends at 700, inside the
// picture, so 600 is returned. A picture 900 high there gives 700.
std::int32_t MkGIFChunk::PageBreakIn(std::int32_t position) {
  const std::int32_t page = Host().PageAreaHeight();
  const std::int32_t bottom = position + page;
  const std::int32_t top = GetPosition().y;
  // The kit's rectangle, which is what the page shows of the picture.
  const std::int32_t shown = static_cast<std::int16_t>(GetBounds().height);
  if (bottom <= top) return bottom;
  if (bottom > top + shown) return 0;
  return page < shown ? bottom : top;
}

void MkGIFChunk::SetPicture(MkOwner<vimage> picture) {
  m_picture = std::move(picture);
}
