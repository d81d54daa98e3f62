// Kit cursors: the pointer shape shown over an item.
#pragma once

#include <memory>

#include "kit/core/vimage.h"
#include "kit/core/vinstance.h"
#include "kit/core/vrect.h"

class vresource;

// Items keep a pointer to a cursor and never own it; whoever made it keeps it.
class vcursor : public vinstance {
  VK_DECLARE_CLASS(vcursor)
 public:
  enum class Shape { kArrow, kIBeam, kCross, kPointingHand, kWait, kMove, kForbidden, kImage };

  vcursor() = default;
  void Init() override;

  // A cursor resource: {"shape": "pointing-hand"} or {"image": "file.png",
  // "hotspot": [x, y]} (an image file beside the resource file). An unknown
  // shape or an unreadable image gives the arrow.
  void Load(const vresource& node);
  // One of the shared standard cursors.
  static const vcursor* Standard(Shape shape);

  Shape GetShape() const { return m_shape; }
  void SetShape(Shape shape) { m_shape = shape; }
  // Only for kImage: the picture and its hot spot (from the top-left).
  const vimage& GetImage() const { return m_image; }
  vpoint GetHotspot() const { return m_hotspot; }
  void SetImage(const vimage& image, vpoint hotspot);

 private:
  Shape m_shape = Shape::kArrow;
  vimage m_image;
  vpoint m_hotspot;
};
