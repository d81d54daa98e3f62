/*
 * Draws a reference's name as a focusable box and turns mouse and key input into commands for its
 * controller. HandleKey tries the table for the command modifier first and the plain table second;
 * both send through the controller's Machine and report a known key as taken even without one.
 * Focus and Unfocus change the background through SetHighlight before the base class acts.
 * SetDisplayState asks the controller whether the box may be seen.
 */
#include "views/MkFileRefBox.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"
#include "views/MkClumpTags.h"
#include "views/MkEditCommands.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkStyleMgr.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkFileRefBox, MkVClump)

MkFileRefBox::MkFileRefBox(MkManager* document, vcontainer* container, MkVControl* controller,
                           MkFileRef* reference) {
  Init();
  SetUp(document, container, controller, reference, kNumber);
  SetTextFrom(reference ? vcast<MkHandle>(reference->GetEntityName()) : nullptr, false);
  SetCanFocus(true);
  SetAcceptsTyping(false);
  SetDisplayState(MkClumpState::kShown);
}

void MkFileRefBox::Focus() {
  SetHighlight(true);
  vdialogItem::Focus();
}

void MkFileRefBox::Unfocus() {
  SetHighlight(false);
  vdialogItem::Unfocus();
}

bool MkFileRefBox::HandleButtonDown(const vbuttonEvent& event) {
  MkVControl* controller = GetController();
  if (event.clicks == 2) {
    if (controller) controller->Machine(MkViewCmd::kExpandReference);
    return true;
  }
  // The controller gets the selection command before the base class handles the press, the reverse
  // of the order in MkFileBreakView.
  if (event.clicks == 1 && controller) controller->Machine(MkViewCmd::kReferenceClicked);
  return MkVClump::HandleButtonDown(event);
}

bool MkFileRefBox::HandleKey(const vkeystroke& key) {
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code))) return MkVClump::HandleKey(key);
  // A command key the first table does not know goes on to the second. Command with Return stops
  // at kNewElementBefore, while Return alone gets kCreateNext.
  if ((key.modifiers & vkey::kCommand) != 0 && CommandKeyToCommand(key)) return true;
  return KeyToCommand(key);
}

bool MkFileRefBox::CommandKeyToCommand(const vkeystroke& key) {
  std::int32_t command = MkEditCmd::kNoCommand;
  switch (key.code) {
    case vkey::kBackspace: command = MkEditCmd::kDeleteReference; break;
    case vkey::kReturn: command = MkEditCmd::kNewElementBefore; break;
    case vkey::kLeft: command = MkViewCmd::kPreviousSame; break;
    case vkey::kUp: command = MkViewCmd::kStepOut; break;
    case vkey::kRight: command = MkViewCmd::kNextSame; break;
    case vkey::kDown: command = MkViewCmd::kStepIn; break;
    default: return false;
  }
  if (MkVControl* controller = GetController()) controller->Machine(command);
  return true;
}

bool MkFileRefBox::KeyToCommand(const vkeystroke& key) {
  std::int32_t command = MkEditCmd::kNoCommand;
  switch (key.code) {
    case vkey::kBackspace: command = MkEditCmd::kDeleteReference; break;
    case vkey::kReturn: command = MkEditCmd::kCreateNext; break;
    default: return false;
  }
  if (MkVControl* controller = GetController()) controller->Machine(command);
  return true;
}

// As high as the name's letters need, which a larger font than the box was drawn for makes
// taller: a box cut through its name shows no name.
void MkFileRefBox::MeasureSize() { SetMeasuredToFit({kWidth, kHeight}); }

void MkFileRefBox::ApplyBorder() { SetBorder(true); }

bool MkFileRefBox::SetDisplayState(std::int16_t state) {
  auto* control = dynamic_cast<MkEditGenVCtrl*>(GetController());
  // A controller that is not an MkEditGenVCtrl, or none, counts as standing alone. Under an
  // expanded or owned one, even kShown turns into kHidden.
  const bool alone = !control || (!control->IsExpanded() && !control->IsOwned());
  const bool shows = (state == MkClumpState::kShown || state == MkClumpState::kShownInReference) && alone;
  return MkVClump::SetDisplayState(shows ? state : MkClumpState::kHidden);
}

void MkFileRefBox::SetHighlight(bool on) {
  MkStyleMgr* styles = MkStyleMgr::Instance();
  // Without a style manager the background stays as it was and nothing is redrawn.
  if (!styles) return;
  SetBackground(on ? styles->HighColour() : styles->BackColour());
  Invalidate();
}
