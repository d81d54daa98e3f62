/*
 * Shows a style's adornment text in a clump whose size comes from outside: SetSampleBounds stores
 * it, while MeasureSize sets it to 0 by 0.
 */
#include "views/MkStyleAdorn.h"

#include "views/MkClumpTags.h"
#include "views/MkStyle.h"
#include "views/MkStyleCodes.h"

VK_DEFINE_CLASS(MkStyleAdorn, MkVClump)

void MkStyleAdorn::SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkStyle* style) {
  // Comes first, because it makes the style the model that RefreshText reads.
  MkVClump::SetUp(document, container, controller, style, MkStyleCode::kStyleSampleTag);
  RefreshText();
  SetDisplayState(MkClumpState::kShown);
}

vsize MkStyleAdorn::SetSampleBounds(const vrect& rectangle) {
  SetPosition(rectangle.x, rectangle.y);
  SetMeasured(rectangle.width, rectangle.height);
  vtextitem::SetBounds(rectangle);
  return {rectangle.width, rectangle.height};
}

void MkStyleAdorn::RefreshText() {
  auto* style = dynamic_cast<MkStyle*>(GetModel());
  if (style && style->GetAdornText()) SetTextFrom(style->GetAdornText(), false);
}

void MkStyleAdorn::MeasureSize() { SetMeasured(0, 0); }
