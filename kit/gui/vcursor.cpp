#include "kit/gui/vcursor.h"

#include <array>
#include <nlohmann/json.hpp>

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
  m_shape = Shape::kArrow;
  const nlohmann::json* json = node.Json();
  if (!json || !json->is_object()) return;
  if (auto shape = json->find("shape"); shape != json->end() && shape->is_string()) {
    for (const NamedShape& named : kShapes) {
      if (shape->get<std::string>() == named.name) m_shape = named.shape;
    }
    return;
  }
  auto image = json->find("image");
  if (image == json->end() || !image->is_string()) return;
  vimage picture;
  picture.Init();
  if (!vimageFile::Load(vimageFile::ResourcePath(image->get<std::string>()), picture)) return;
  vpoint hotspot;
  if (auto spot = json->find("hotspot"); spot != json->end() && spot->is_array() && spot->size() == 2 &&
                                         (*spot)[0].is_number_integer() && (*spot)[1].is_number_integer())
    hotspot = {(*spot)[0].get<int>(), (*spot)[1].get<int>()};
  SetImage(picture, hotspot);
}

const vcursor* vcursor::Standard(Shape shape) {
  static auto* cursors = [] {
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
