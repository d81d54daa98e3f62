/*
 * Turns one property of a box's node into a line of text chosen by the clump's tag. SetUp must run
 * before the text is made, since LineText reads the tag, the node and the box that SetUp stores.
 * The text is then a stored copy: a change in the node shows only after RefreshText. Visibility
 * follows the box's info mode, asked anew at each SetDisplayState.
 */
#include "views/MkAdornClumpDetail.h"

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/tree/MkContentCodes.h"
#include "views/MkClump.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkAdornClumpDetail, MkVClump)

namespace {
// The content type whose entry a mixed group shares.
constexpr std::int32_t kDetailMixedEntry = 5;
}  // namespace

MkAdornClumpDetail::MkAdornClumpDetail() = default;

MkAdornClumpDetail::MkAdornClumpDetail(MkManager* document, vcontainer* container, MkClump* clump,
                                       MkSharedData* node, std::int32_t tag) {
  Init();
  SetUp(document, container, clump, node, tag);
  const std::string text = LineText();
  SetTextString(&text, false);
}

// The cast is unchecked and holds because the constructor passes a MkClump as controller. It gives
// null when there is none.
MkClump* MkAdornClumpDetail::Clump() const {
  return static_cast<MkClump*>(GetController());
}

std::string MkAdornClumpDetail::LineText() {
  auto* node = vcast<MkEddData>(GetModel());
  if (!node) return {};
  switch (GetClumpTag()) {
    case MkDiagramTag::kDetailStyle:
      return Clump() ? Clump()->GetStyleName() : std::string();
    case MkDiagramTag::kDetailKind: {
      MkHandle* kind = node->GetElementKindName();
      return kind && kind->GetText() ? *kind->GetText() : std::string();
    }
    case MkDiagramTag::kDetailContent: {
      // The content type serves directly as the entry number in the list, except that a mixed
      // group is sent to entry 5 and so reads the same as that type.
      std::int32_t entry = node->GetContentType();
      if (entry == MkContentType::kMixedGroup) entry = kDetailMixedEntry;
      MkResourceMgr* resources = MkResourceMgr::Instance();
      // Without a global manager the line stays empty.
      return resources ? resources->GetString(MkResourceLists::kGUI, entry) : std::string();
    }
    default:
      return {};
  }
}

void MkAdornClumpDetail::RefreshText() {
  const std::string text = LineText();
  SetTextString(&text, false);
}

void MkAdornClumpDetail::MeasureSize() {
  const std::int32_t tag = GetClumpTag();
  const bool line = tag == MkDiagramTag::kDetailStyle || tag == MkDiagramTag::kDetailKind ||
                    tag == MkDiagramTag::kDetailContent;
  // Any other tag takes no room, in step with LineText, which has no text for it.
  if (line)
    SetMeasuredToFit({kWidth, kHeight});
  else
    SetMeasured(0, 0);
}

// Takes both diagram and clump states, but hands the base only clump codes. Switching the details
// on or off has no effect here until this is called again.
bool MkAdornClumpDetail::SetDisplayState(std::int16_t state) {
  const bool shown = state != MkDiagramState::kHidden && state != MkClumpState::kHidden && Clump() &&
                     Clump()->GetInfoMode() == MkClump::kDetailsOn;
  return MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
}
