/*
 * Turns a cursor resource into a built-in pointer shape or a picture with a hot spot, and hands
 * out shared cursors for the standard shapes. A loaded picture goes through SetImage, which sets
 * the picture, the hot spot and the shape together.
 */
#include "kit/gui/vcursor.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kit/core/vresource.h"
#include "kit/gui/vimageFile.h"

VK_DEFINE_CLASS(vcursor, vinstance)

namespace {
struct NamedShape {
  const char* name;
  vcursor::Shape shape;
};
constexpr std::array<NamedShape, 7> kShapes{{{"arrow", vcursor::Shape::kArrow},
                                            {"ibeam", vcursor::Shape::kIBeam},
                                            {"cross", vcursor::Shape::kCross},
                                            {"pointing-hand", vcursor::Shape::kPointingHand},
                                            {"wait", vcursor::Shape::kWait},
                                            {"move", vcursor::Shape::kMove},
                                            {"forbidden", vcursor::Shape::kForbidden}}};
}  // namespace

void vcursor::Init() {
  vinstance::Init();
  m_image.Init();
}

void vcursor::Load(const vresource& node) {
  // The arrow is set first, so the early returns below leave a usable cursor. A "shape" field
  // settles the matter even when its value is unknown: "image" is then not read.
  m_shape = Shape::kArrow;
  if (!node.IsDictionary()) return;
  if (node.HasField("shape")) {
    std::optional<std::string> shape = node.TextField("shape");
    for (const NamedShape& named : kShapes) {
      if (shape && *shape == named.name) m_shape = named.shape;
    }
    return;
  }
  std::optional<std::string> image = node.TextField("image");
  if (!image) return;
  vimage picture;
  picture.Init();
  if (!vimageFile::LoadNamed(*image, picture)) return;
  vpoint hotspot;
  if (vresource spot = node.ListField("hotspot")) {
    // List entries count from 1. In a picture 16 wide, x = 20 becomes 15 and x = -3 becomes 0; the
    // inner max keeps the upper bound from falling below 0 when the picture has no width.
    auto x = spot.GetEntry(1).GetInteger(), y = spot.GetEntry(2).GetInteger();
    // A point of the picture: one outside it is held at its edge.
    if (spot.GetCount() == 2 && x && y)
      hotspot = {static_cast<std::int32_t>(std::clamp<long>(*x, 0, std::max(0, picture.GetWidth() - 1))),
                 static_cast<std::int32_t>(std::clamp<long>(*y, 0, std::max(0, picture.GetHeight() - 1)))};
    else
      node.ReportField("hotspot", "a list of two whole numbers");
  }
  SetImage(picture, hotspot);
}

const vcursor* vcursor::Standard(Shape shape) {
  static auto* cursors = [] {
    // One cursor for each Shape, indexed by its enum value, so the size must grow with the enum.
    // The array is never deleted, which keeps the pointers handed out valid until the program
    // ends.
    auto* made = new std::array<vcursor, 8>();
    for (std::size_t i = 0; i < made->size(); ++i) {
      (*made)[i].Init();
      (*made)[i].m_shape = static_cast<Shape>(i);
    }
    return made;
  }();
  return &(*cursors)[static_cast<std::size_t>(shape)];
}

void vcursor::SetImage(const vimage& image, vpoint hotspot) {
  m_image.CopyFrom(image);
  m_hotspot = hotspot;
  m_shape = Shape::kImage;
}
