/*
 * Stands in for a collapsed unit and turns clicks and keys on it into commands for its controller.
 * The caption is taken once, at construction. Requests to show it pass through SetDisplayState,
 * which asks the host whether it is collapsed, while focus changes swap the background colour
 * before the base class acts on them.
 */
#include "views/MkOutLineBox.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vcolor.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkOutLineBox, MkVClump)

MkOutLineBox::MkOutLineBox(MkManager* document, vcontainer* container, MkVControl* controller) {
  Init();
  SetUp(document, container, controller, nullptr, MkClumpTag::kOutlineBox);
  if (auto* unitView = vcast<MkDSUVCtrl>(controller)) SetTextFromHandle(unitView->Describe(), false);
  SetCanFocus(true);
  SetAcceptsTyping(false);
  SetDisplayState(MkClumpState::kShown);
}

void MkOutLineBox::SetHighlight(bool on) {
  MkResourceMgr* resources = MkResourceMgr::Instance();
  const vcolor* colour =
      resources ? resources->GetColour(on ? MkResourceMgr::kHighColour : MkResourceMgr::kBackColour) : nullptr;
  // Without a resource manager or the colour, the old background stays.
  if (colour) SetBackground(colour->GetSpec());
  Invalidate();
}

void MkOutLineBox::Focus() {
  SetHighlight(true);
  MkVClump::Focus();
}

void MkOutLineBox::Unfocus() {
  SetHighlight(false);
  MkVClump::Unfocus();
}

bool MkOutLineBox::HandleButtonDown(const vbuttonEvent& event) {
  MkVControl* controller = GetController();
  if (event.clicks == 2) {
    if (controller) controller->Machine(MkViewCmd::kExpandLocal);
    return true;
  }
  // The unit is made current before the base class handles the click; a double click never gets
  // that far.
  if (event.clicks == 1 && controller) controller->Machine(MkViewCmd::kMakeCurrentByOutline);
  return MkVClump::HandleButtonDown(event);
}

bool MkOutLineBox::HandleKey(const vkeystroke& key) {
  // The test takes the key code in its upper 16 bits. Modifiers go to the base class; of the rest,
  // only Backspace and Return are consumed, even with no controller.
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code << 16))) return MkVClump::HandleKey(key);
  MkVControl* controller = GetController();
  if (key.code == vkey::kBackspace) {
    if (controller) controller->Machine(MkViewCmd::kDeleteUnit);
    return true;
  }
  if (key.code == vkey::kReturn) {
    if (controller) controller->Machine(MkViewCmd::kCreateNext);
    return true;
  }
  return false;
}

void MkOutLineBox::ApplyBorder() {
  SetBorder(true);
}

void MkOutLineBox::MeasureSize() {
  SetMeasured(Host().OfferedWidth(), kHeight);
}

bool MkOutLineBox::SetDisplayState(std::int16_t state) {
  // Any shown state becomes kHidden while the host is expanded, so the constructor's kShown takes
  // effect only on a collapsed host.
  const bool shown = MkClumpState::IsShown(state) && Host().IsCollapsed();
  return MkVClump::SetDisplayState(shown ? state : MkClumpState::kHidden);
}
