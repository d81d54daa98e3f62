/*
 * Shows an attribute definition's name in a framed clump of fixed size and passes clicks on it to
 * the controller as commands.
 */
#include "views/MkAttView.h"

#include "dtd/MkAttDefinition.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "views/MkClumpTags.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkAttView, MkVClump)

MkAttView::MkAttView(MkManager* document, vcontainer* container, MkVControl* controller,
                     MkSharedData* definition) {
  Init();
  SetUp(document, container, controller, definition, MkClumpTag::kAttributeName);
  auto* attribute = vcast<MkAttDefinition>(definition);
  // A model that is not an attribute definition leaves the clump with a null text.
  SetTextFrom(attribute ? attribute->GetName() : nullptr, false);
  SetDisplayState(MkClumpState::kShown);
}

bool MkAttView::HandleButtonDown(const vbuttonEvent& event) {
  MkVControl* controller = GetController();
  if (event.clicks == 1) {
    if (controller) controller->Machine(MkViewCmd::kFocusAttributeValue);
    return false;
  }
  if (event.clicks == 2) {
    if (controller) controller->Machine(MkViewCmd::kAttributeAction);
    // The double click is claimed even when there is no controller to act on it; three or more
    // clicks do nothing here.
    return true;
  }
  return false;
}

void MkAttView::ApplyBorder() {
  SetBorder(true);
}

void MkAttView::MeasureSize() {
  SetMeasured(kWidth, kHeight);
}
