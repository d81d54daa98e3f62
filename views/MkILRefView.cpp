/*
 * Turns presses and keys on a small reference box into commands for its controller, which does the
 * actual work. Keys are first looked up in a table without side effects, then sent. Its size is
 * fixed unless a frame is set, and whether it shows depends on the host as well as on the
 * requested state.
 */
#include "views/MkILRefView.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkILRefView, MkVClump)

std::optional<std::int32_t> MkILRefView::KeyCommand(const vkeystroke& key) {
  if ((key.modifiers & vkey::kCommand) != 0) {
    switch (key.code) {
      case vkey::kBackspace: return MkViewCmd::kDeleteReference;
      case vkey::kReturn: return MkViewCmd::kNewElementBefore;
      case vkey::kLeft: return MkViewCmd::kPreviousSame;
      case vkey::kUp: return MkViewCmd::kStepOut;
      case vkey::kRight: return MkViewCmd::kNextSame;
      case vkey::kDown: return MkViewCmd::kStepIn;
      default: break;
    }
    // Command combinations stop here, so one without an entry does not fall through to the plain
    // keys below.
    return std::nullopt;
  }
  if (key.code == vkey::kBackspace) return MkViewCmd::kDeleteReference;
  if (key.code == vkey::kReturn) return MkViewCmd::kCreateNext;
  return std::nullopt;
}

bool MkILRefView::HandleButtonDown(const vbuttonEvent& event) {
  MkVControl* controller = GetController();
  if (event.clicks == 2) {
    if (controller) controller->Machine(MkViewCmd::kReferenceDoubleClicked);
    return true;
  }
  // The controller hears of a single click before the base handles the press; a double click ends
  // above without reaching the base.
  if (event.clicks == 1 && controller) controller->Machine(MkViewCmd::kReferenceClicked);
  return MkVClump::HandleButtonDown(event);
}

bool MkILRefView::HandleKey(const vkeystroke& key) {
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code << 16))) return MkVClump::HandleKey(key);
  const auto command = KeyCommand(key);
  // An unmapped key is reported as unhandled, while a mapped one counts as handled even with no
  // controller to receive it.
  if (!command) return false;
  if (MkVControl* controller = GetController()) controller->Machine(*command);
  return true;
}

void MkILRefView::MeasureSize() {
  SetMeasured(kWidth, kHeight);
}

bool MkILRefView::SetDisplayState(std::int16_t state) {
  // A refused request becomes hidden, so a view already showing disappears too.
  const bool allowed = MkClumpState::IsShown(state) && Host().AllowsReferenceView();
  return MkVClump::SetDisplayState(allowed ? state : MkClumpState::kHidden);
}

vsize MkILRefView::SetFrame(const vrect& frame) {
  SetPosition(frame.x, frame.y);
  SetMeasured(frame.width, frame.height);
  return {frame.width, frame.height};
}
