/*
 * Shows an element's tag as text that the unit's definition writes, sized by character count
 * rather than by measuring a font. The constructor attaches the unit and tag before it fetches the
 * text, since the tag decides between start and end. Layout then measures against the host's
 * offered width and places the marker, redrawing only on a change. Whether it is visible depends
 * on the state asked for, the host's setting and the definition together.
 */
#include "views/MkAdornMarker.h"

#include <algorithm>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/gui/vcolor.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkAdornMarker, MkVClump)

MkAdornMarker::MkAdornMarker(MkManager* document, vcontainer* container, MkVControl* controller, MkDataDSU* unit,
                             std::int32_t tag) {
  Init();
  SetUp(document, container, controller, unit, tag);
  if (MkResourceMgr* resources = MkResourceMgr::Instance())
    if (const vcolor* emphasis = resources->GetColour(MkResourceMgr::kTextEmphColour))
      SetForeground(emphasis->GetSpec());
  SetFromUnit(unit, false);
}

MkDataDSU* MkAdornMarker::GetUnit() const {
  return vcast<MkDataDSU>(GetModel());
}

void MkAdornMarker::SetFromUnit(MkDataDSU* unit, bool redraw) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  MkOwner<MkHandle> text;
  if (definition) {
    // The definition returns a handle that the marker adopts. Any tag other than the start marker
    // gets the end text, which takes no attributes.
    text = MkAdopt(GetClumpTag() == MkClumpTag::kStartMarker
                       ? definition->StartText(unit->ReadAttributes(), MkOutputCode::kEditView, 0)
                       : definition->EndText(MkOutputCode::kEditView, 0));
  }
  SetTextFromHandle(std::move(text), redraw);
}

vsize MkAdornMarker::SizeFor(std::int32_t length, std::int32_t offered) {
  const std::int32_t natural = length * kCharWidth;
  if (offered < 1) return {std::max(natural, kLeastWidth), kHeight};
  // The least width gives way to a narrower offer, but longer text does not. Offered 300, 10
  // characters give 120 by 16; 100 characters need 800, so the result is 300 wide and 16 + 14 * 2
  // = 44 high.
  const std::int32_t width = std::max(natural, std::min(offered, kLeastWidth));
  if (width <= offered) return {width, kHeight};
  return {offered, kHeight + kLineHeight * (width / offered)};
}

void MkAdornMarker::MeasureSize() {
  const std::int32_t offered = Host().OfferedWidth();
  SetMeasuredToFit(SizeFor(TextLength(), offered), offered);
}

vsize MkAdornMarker::PlaceAt(std::int32_t x, std::int32_t y) {
  // Position and size are read first because the base call replaces them.
  const vpoint before = GetPosition();
  const vsize old = GetSize();
  const vsize size = MkVClump::PlaceAt(x, y);
  // A layout in which the marker stayed where it was redraws nothing.
  const bool moved = before.x != x || before.y != y || old.width != size.width || old.height != size.height;
  if (moved && size.height != 0) InvalToRightEdge(x, y, size.width, size.height);
  return size;
}

bool MkAdornMarker::SetDisplayState(std::int16_t state) {
  MkDataDSU* unit = GetUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  const bool shown =
      MkClumpState::IsShown(state) && Host().ShowsTags() && definition && definition->IsNamed() != 0;
  return MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
}

bool MkAdornMarker::HandleButtonDown(const vbuttonEvent& event) {
  // The base class handles the press before the unit is made current. Its answer is kept in a
  // local, so the marker is not touched after the command.
  const bool handled = MkVClump::HandleButtonDown(event);
  if (event.clicks == 1)
    if (MkVControl* controller = GetController()) controller->Machine(MkViewCmd::kMakeCurrentByMarker);
  return handled;
}
