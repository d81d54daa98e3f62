/*
 * Sizes the strip and decides whether it may be shown. Both answers come from the controller when
 * it is an editable-item control, and from the clump host otherwise.
 */
#include "views/MkBlankSpace.h"

#include "foundation/base/MkVControl.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkBlankSpace, MkVClump)

MkBlankSpace::MkBlankSpace(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data) {
  Init();
  SetUp(document, container, controller, data, MkClumpTag::kBlankSpace);
}

namespace {

// An editable item's control answers for itself: it hosts no other clumps.
const MkEditGenVCtrl* BlankSpaceItemControl(MkVControl* controller) {
  return dynamic_cast<const MkEditGenVCtrl*>(controller);
}

}  // namespace

void MkBlankSpace::MeasureSize() {
  // With the page's end at 700, a strip at y 700 measures 0 by 0 while one at 699 keeps its full
  // height of 4. The result depends on the position, so a move while printing calls for a new
  // measurement.
  if (const MkEditGenVCtrl* item = BlankSpaceItemControl(GetController())) {
    // While printing, nothing at or past the page's end takes room.
    if (item->LayoutStatus() == MkClumpHost::kStatusPrinting && GetPosition().y >= item->GetViewPrintOffset()) {
      SetMeasured(0, 0);
      return;
    }
    SetMeasured(item->OwnerWidth(), kHeight);
    return;
  }
  SetMeasured(Host().OfferedWidth(), kHeight);
}

bool MkBlankSpace::SetDisplayState(std::int16_t state) {
  bool shown = false;
  if (MkClumpState::IsShown(state)) {
    const MkClumpHost& host = Host();
    const MkEditGenVCtrl* item = BlankSpaceItemControl(GetController());
    MkEditMgrVCtrl* editor = item ? item->GetEditManager() : host.HostEditManager();
    const bool hasText = item ? item->HasText() : host.HasText();
    if (editor) shown = !editor->ShowsTags() && (hasText || editor->IsFocusControl(GetController()));
  }
  // A granted request keeps the exact state the caller asked for; a refused one becomes kHidden.
  return MkVClump::SetDisplayState(shown ? state : MkClumpState::kHidden);
}
