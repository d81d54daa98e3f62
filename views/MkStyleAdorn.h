// The style sample: a clump that shows a text style's adornment text in the inset before a
// text. Its text view controller keeps it while the style has an inset above 0.
#pragma once

#include "kit/core/vrect.h"
#include "views/MkVClump.h"

class MkStyle;

class MkStyleAdorn : public MkVClump {
  VK_DECLARE_CLASS(MkStyleAdorn)
 public:
  MkStyleAdorn() = default;

  // The clump set-up (tag 120, not editable, no focus, the back colour), then the style's
  // adornment text when it has one; shown.
  virtual void SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkStyle* style);
  // Keeps the rectangle as the sample's place and size; answers the size.
  virtual vsize SetSampleBounds(const vrect& rectangle);
  // Takes the style's adornment text again.
  void RefreshText() override;
  // Sized by its controller, not by itself.
  void MeasureSize() override;
};
