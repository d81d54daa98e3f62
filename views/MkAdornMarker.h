// An element's start or end tag in the editing view: shown while the edit manager shows tags
// and the unit's definition is a declared element; a click makes the unit current.
#pragma once

#include <cstdint>

#include "views/MkVClump.h"

class MkDataDSU;

class MkAdornMarker : public MkVClump {
  VK_DECLARE_CLASS(MkAdornMarker)
 public:
  static constexpr std::int32_t kCharWidth = 8;
  static constexpr std::int32_t kLeastWidth = 120;
  static constexpr std::int32_t kHeight = 16;
  static constexpr std::int32_t kLineHeight = 14;

  MkAdornMarker() = default;
  // The tag is 411 for the start tag, 412 for the end tag.
  MkAdornMarker(MkManager* document, vcontainer* container, MkVControl* controller, MkDataDSU* unit,
                std::int32_t tag);

  // The unit's start tag (with its attributes) or end tag, as the definition writes it for the
  // editing view.
  virtual void SetFromUnit(MkDataDSU* unit, bool redraw);
  MkDataDSU* GetUnit() const;

  // The size of a text `length` long offered `offered` wide; an offer below 1 does not wrap.
  static vsize SizeFor(std::int32_t length, std::int32_t offered);

  bool HandleButtonDown(const vbuttonEvent& event) override;
  vsize PlaceAt(std::int32_t x, std::int32_t y) override;
  void MeasureSize() override;
  bool SetDisplayState(std::int16_t state) override;
  // The kit's notice of a changed text: a marker's text is the unit's, never the user's.
  void TextChanged() override {}
};
