#include "views/MkBlankSpace.h"

#include "foundation/base/MkVControl.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkBlankSpace, MkVClump)

MkBlankSpace::MkBlankSpace(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data) {
  Init();
  SetUp(document, container, controller, data, MkClumpTag::kBlankSpace);
}

void MkBlankSpace::MeasureSize() {
  SetMeasured(Host().OfferedWidth(), kHeight);
}

bool MkBlankSpace::SetDisplayState(std::int16_t state) {
  bool shown = false;
  if (MkClumpState::IsShown(state)) {
    const MkClumpHost& host = Host();
    if (MkEditMgrVCtrl* editor = host.HostEditManager())
      shown = !editor->ShowsTags() && (host.HasText() || editor->IsFocusControl(GetController()));
  }
  return MkVClump::SetDisplayState(shown ? state : MkClumpState::kHidden);
}
