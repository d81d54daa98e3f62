/*
 * Outlines an open box with four line items that the clump owns and the container shows. The frame
 * has no size of its own but copies the box's, so the box must be measured first. PlaceInView then
 * spreads the lines over the edges, and SetDisplayState shows or hides them without moving them.
 */
#include "views/MkAdornClumpFrame.h"

#include "kit/core/vcontainer.h"
#include "kit/gui/vdialogLineItem.h"
#include "views/MkClump.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"

VK_DEFINE_CLASS(MkAdornClumpFrame, MkVClump)

MkAdornClumpFrame::MkAdornClumpFrame() = default;

MkAdornClumpFrame::MkAdornClumpFrame(MkManager* document, vcontainer* container, MkClump* clump,
                                     MkSharedData* node) {
  Init();
  for (auto& line : m_lines) {
    line = MkMake<vdialogLineItem>();
    line->SetBounds({});
    if (container) container->AppendItem(line.get());
  }
  SetUp(document, container, clump, node, MkDiagramTag::kFrame);
  SetBounds({});
}

void MkAdornClumpFrame::Destroy() {
  for (auto& line : m_lines) line.reset();
  MkVClump::Destroy();
}

MkClump* MkAdornClumpFrame::Clump() const {
  return static_cast<MkClump*>(GetController());
}

void MkAdornClumpFrame::MeasureSize() {
  const vsize size = Clump() ? Clump()->GetSize() : vsize{};
  SetMeasured(size.width, size.height);
}

// The list runs bottom, top, left, right. For a 100 by 50 box at (8,30) in a 400 high view, bottom
// is 320, the top line lies at y 369 and the right one at x 107; the - 1 keeps both inside the
// box.
void MkAdornClumpFrame::PlaceInView(std::int32_t viewHeight) {
  const vpoint origin = GetPosition();
  const vsize size = GetSize();
  const std::int32_t bottom = viewHeight - origin.y - size.height;
  const bool drawn = size.height > 0;
  const vrect places[4] = {{origin.x, bottom, size.width, 0},
                           {origin.x, bottom + size.height - 1, size.width, 0},
                           {origin.x, bottom, 0, size.height},
                           {origin.x + size.width - 1, bottom, 0, size.height}};
  for (int i = 0; i < 4; ++i) {
    if (!m_lines[i]) continue;
    m_lines[i]->SetBounds(drawn ? places[i] : vrect{});
    m_lines[i]->SetShown(drawn);
  }
}

bool MkAdornClumpFrame::SetDisplayState(std::int16_t state) {
  const bool shown = state != MkDiagramState::kHidden && state != MkClumpState::kHidden && Clump() &&
                     Clump()->GetState() == MkDiagramState::kExpanded;
  MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
  // Each placed line has one side of zero, so the sum tells a placed line from an empty one: 0 +
  // 100 is drawn, 0 + 0 stays hidden. A frame shown before its first PlaceInView thus draws
  // nothing.
  for (auto& line : m_lines)
    if (line) line->SetShown(shown && line->GetBounds().height + line->GetBounds().width > 0);
  return true;
}
