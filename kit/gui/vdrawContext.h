// Where items draw: a painter on a pane, a picture or a printed page.
#pragma once

#include <string_view>

#include "kit/core/vcolorSpec.h"
#include "kit/core/vrect.h"

class vfont;
class vimage;

// Coordinates are the item's own: origin at its top-left corner, y growing
// downwards, one unit a pixel on screen and a point on paper. Save and
// Restore bracket changes of origin, clip, colour and font.
class vdrawContext {
 public:
  virtual ~vdrawContext() = default;

  virtual void Save() = 0;
  virtual void Restore() = 0;
  virtual void Translate(int dx, int dy) = 0;
  // Drawing is limited to the rectangle as well.
  virtual void Clip(const vrect& rect) = 0;

  // The colour of lines, frames, fills and text.
  virtual void SetColor(vcolorSpec color) = 0;
  // Null for the kit's default font.
  virtual void SetFont(const vfont* font) = 0;

  virtual void FillRect(const vrect& rect) = 0;
  // A one-unit frame just inside the rectangle.
  virtual void FrameRect(const vrect& rect) = 0;
  virtual void DrawLine(vpoint from, vpoint to) = 0;
  // UTF-8 text on one line, its baseline starting at the point.
  virtual void DrawText(vpoint baseline, std::string_view text) = 0;
  // UTF-8 text in a rectangle, wrapped at its width and centred both ways
  // (a printed header, a caption).
  virtual void DrawTextCentred(const vrect& rect, std::string_view text) = 0;
  virtual void DrawImage(const vimage& image, const vrect& target) = 0;
};
