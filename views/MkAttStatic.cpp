/*
 * Builds the value clump and turns keys and clicks into commands for its controller. The tag given
 * at construction steers the rest: an editable value takes typing and sends its text on Tab or
 * Return, a read-only one sends commands without data.
 */
#include "views/MkAttStatic.h"

#include <algorithm>
#include <memory>

#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"
#include "views/MkClumpTags.h"

VK_DEFINE_CLASS(MkAttStatic, MkVClump)

MkAttStatic::MkAttStatic(MkManager* document, vcontainer* container, MkVControl* controller,
                         MkSharedData* definition, const std::string& text, std::int32_t tag) {
  Init();
  SetUp(document, container, controller, definition, tag);
  SetWrap(false);
  SetDisplayState(MkClumpState::kShown);
  // IsEditable reads the clump's tag, so this test has to follow SetUp, which receives the tag.
  if (IsEditable()) {
    SetCanFocus(true);
    SetAcceptsTyping(true);
  }
  SetTextString(&text, false);
  SetBorder(true);
  const vsize size = ComputeSize();
  SetBounds({0, 0, size.width, size.height});
}

bool MkAttStatic::HandleKey(const vkeystroke& key) {
  MkVControl* controller = GetController();
  if (key.code == vkey::kTab || key.code == vkey::kReturn) {
    // The controller may delete this item: nothing of it is used after.
    if (!controller) return true;
    // The message carries its own copy of the text, which stays valid if the controller deletes
    // this item.
    if (IsEditable())
      controller->Machine(kCmdMoveOn, MkMake<MkMachineData>(std::make_unique<std::string>(GetText())));
    else
      controller->Machine(kCmdMoveOn);
    return true;
  }
  if (IsEditable()) return MkVClump::HandleKey(key);
  if (controller) controller->Machine(kCmdInfo);
  return true;
}

bool MkAttStatic::HandleButtonDown(const vbuttonEvent& event) {
  const bool handled = MkVClump::HandleButtonDown(event);
  MkVControl* controller = GetController();
  if (event.clicks == 1) {
    if (controller) controller->Machine(kCmdFocus);
    return handled;
  }
  if (event.clicks == 2 && !IsEditable()) {
    if (controller) controller->Machine(kCmdInfo);
    return true;
  }
  // Reached by a double click on an editable value and by three or more clicks: the base's answer
  // stands and no command goes out.
  return handled;
}

void MkAttStatic::MeasureSize() {
  vcontainer* container = GetClumpContainer();
  // A container 500 wide gives 380; one 100 wide gives 0, not -20.
  const std::int32_t width = container ? std::max(0, container->GetBounds().width - kNameWidth) : kWidthAlone;
  SetMeasured(width, kHeight);
}
