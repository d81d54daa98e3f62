/*
 * Turns clicks and keys on a small square mark into commands for its controller. The handlers keep
 * no state: they pass a command to the controller's Machine, and their answer to the caller is the
 * same with or without a controller. Visibility is decided in SetDisplayState, which runs at the
 * end of the constructor and again when a controller hands on a new state.
 */
#include "views/MkFileBreakView.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkDocumentViewQueries.h"

VK_DEFINE_CLASS(MkFileBreakView, MkAdornClumpSIHolder)

MkFileBreakView::MkFileBreakView(MkManager* document, vcontainer* container, MkVControl* controller,
                                 MkSharedData*, std::int32_t code)
    : MkAdornClumpSIHolder(document, container, controller, nullptr, code, MkHolderKind::kEditingView) {
  SetCanFocus(true);
  SetAcceptsTyping(false);
  // The holder's set-up chose by its own rule.
  SetDisplayState(controller ? controller->GetState() : MkClumpState::kShown);
}

bool MkFileBreakView::DocumentShowsFileBreaks() const {
  auto* document = dynamic_cast<MkDocumentViewQueries*>(GetDocument());
  return !document || document->ShowsFileBreaks() != 0;
}

bool MkFileBreakView::HandleButtonDown(const vbuttonEvent& event) {
  MkVControl* controller = GetController();
  // A double click is answered here even without a controller, and the holder does not see it.
  if (event.clicks == 2) {
    if (controller) controller->Machine(MkViewCmd::kCollapseReference);
    return true;
  }
  const bool handled = MkAdornClumpSIHolder::HandleButtonDown(event);
  if (event.clicks == 1 && controller) controller->Machine(MkViewCmd::kFileBreakClicked);
  return handled;
}

bool MkFileBreakView::HandleKey(const vkeystroke& key) {
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code << 16))) return MkAdornClumpSIHolder::HandleKey(key);
  MkVControl* controller = GetController();
  auto send = [controller](std::int32_t command) {
    if (controller) controller->Machine(command);
  };
  // A key matched in this switch ends the handling, so Command with Backspace sends
  // kDeleteReference once. Command with Return matches no case, leaves the switch and sends
  // kCreateNext below.
  if ((key.modifiers & vkey::kCommand) != 0) {
    switch (key.code) {
      case vkey::kBackspace: send(MkViewCmd::kDeleteReference); return true;
      case vkey::kLeft: send(MkViewCmd::kPreviousSame); return true;
      case vkey::kUp: send(MkViewCmd::kStepOut); return true;
      case vkey::kRight: send(MkViewCmd::kNextSame); return true;
      case vkey::kDown: send(MkViewCmd::kStepIn); return true;
      default: break;
    }
  }
  // These act but leave the key to the kit.
  if (key.code == vkey::kBackspace) send(MkViewCmd::kDeleteReference);
  if (key.code == vkey::kReturn) send(MkViewCmd::kCreateNext);
  return false;
}

void MkFileBreakView::MeasureSize() {
  SetMeasured(kSide, kSide);
}

bool MkFileBreakView::SetDisplayState(std::int16_t state) {
  // The state asked for is narrowed to two: if it counts as shown but the reference is collapsed,
  // the mark and its indicator both get kHidden.
  const bool shown = MkClumpState::IsShown(state) && DocumentShowsFileBreaks() && Host().IsExpanded();
  const std::int16_t result = shown ? MkClumpState::kShown : MkClumpState::kHidden;
  MkVClump::SetDisplayState(result);
  if (MkSpecialIndicatorX* indicator = GetIndicator()) indicator->SetDisplayState(result);
  return true;
}
