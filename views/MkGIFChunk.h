// A clump that holds a picture, 200 by 200 unless it is measured otherwise. A press on it
// beeps. Its page break keeps a picture that fits a page whole on the next page.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "kit/core/vimage.h"
#include "views/MkVClump.h"

class MkGIFChunk : public MkVClump {
  VK_DECLARE_CLASS(MkGIFChunk)
 public:
  static constexpr std::int32_t kDefaultSide = 200;

  MkGIFChunk() = default;
  void Init() override;
  void Destroy() override;

  bool HandleButtonDown(const vbuttonEvent& event) override;
  // The base placement; then the strip right of the clump is redrawn.
  vsize PlaceAt(std::int32_t x, std::int32_t y) override;
  void MeasureSize() override;
  // Where the page that begins at `position` ends: its bottom when that lies at or above the
  // picture, the picture's top when the bottom cuts a picture that fits a page, the bottom
  // again when the picture is taller than a page; 0 when the bottom lies below the picture.
  virtual std::int32_t PageBreakIn(std::int32_t position);
  // The picture held so far goes.
  virtual void SetPicture(MkOwner<vimage> picture);
  vimage* GetPicture() const { return m_picture.get(); }

 private:
  MkOwner<vimage> m_picture;
};
