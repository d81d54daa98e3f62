/*
 * Draws a bar whose size follows from the box it belongs to and from its tag, near or far. The box
 * must have its size before the bar is measured, since an unsized box gives an empty bar. Display
 * states are reduced to shown or hidden, and the border follows the stored result.
 */
#include "views/MkAdornClumpRepeat.h"

#include <algorithm>

#include "dtd/MkEddData.h"
#include "kit/core/vexception.h"
#include "kit/gui/vcolor.h"
#include "views/MkClump.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkAdornClumpRepeat, MkVClump)

MkAdornClumpRepeat::MkAdornClumpRepeat() = default;

MkAdornClumpRepeat::MkAdornClumpRepeat(MkManager* document, vcontainer* container, MkClump* clump,
                                       MkSharedData* node, std::int32_t tag) {
  Init();
  SetUp(document, container, clump, node, tag);
  auto* data = vcast<MkEddData>(node);
  if (data && !data->IsRequired())
    if (MkResourceMgr* resources = MkResourceMgr::Instance())
      if (const vcolor* optional = resources->GetColour(MkResourceMgr::kTextOptColour))
        SetBackground(optional->GetSpec());
}

MkClump* MkAdornClumpRepeat::Clump() const {
  return static_cast<MkClump*>(GetController());
}

void MkAdornClumpRepeat::MeasureSize() {
  const vsize box = Clump() ? Clump()->GetSize() : vsize{};
  if (box.height <= 0) {
    SetMeasured(0, 0);
    return;
  }
  switch (GetClumpTag()) {
    case MkDiagramTag::kRepeatNear:
      // For a box 200 wide the near bar is 168 by 4 and the far one 152 by 8. For a box 40 wide
      // the far width would be -8, so it is held at 0.
      SetMeasured(std::max(box.width - kNearInset, 0), kNearHeight);
      return;
    case MkDiagramTag::kRepeatFar:
      SetMeasured(std::max(box.width - kFarInset, 0), kFarHeight);
      return;
    default:
      SetMeasured(0, 0);
  }
}

bool MkAdornClumpRepeat::SetDisplayState(std::int16_t state) {
  const bool shown = state != MkDiagramState::kHidden && state != MkClumpState::kHidden;
  MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
  ApplyBorder();
  return true;
}

void MkAdornClumpRepeat::ApplyBorder() {
  const bool shown = MkClumpState::IsShown(GetDisplayState());
  vframe([&] { SetBorder(shown); });
}
