/*
 * Draws the connector with line items that the clump owns and the container shows. The constructor
 * fixes how many lines there are; after that the vertical flag picks the measured size, and
 * PlaceInView turns position and size into line bounds. SetVertical therefore has to come before
 * measuring, and measuring before PlaceInView. Hiding takes effect on the lines at once, while
 * showing waits for the next placement.
 */
#include "views/MkAdornClumpConn.h"

#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vcontainer.h"
#include "kit/gui/vdialogLineItem.h"
#include "views/MkClump.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"

VK_DEFINE_CLASS(MkAdornClumpConn, MkVClump)

MkAdornClumpConn::MkAdornClumpConn() = default;

// The group code is read only here, so a group that becomes all-of later needs a new connector to
// get its second line.
MkAdornClumpConn::MkAdornClumpConn(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                                   std::int32_t tag) {
  Init();
  m_first = MkMake<vdialogLineItem>();
  m_first->SetBounds({});
  if (container) container->AppendItem(m_first.get());
  if (clump && clump->GroupCode() == MkConnector::kAllOf) {
    m_second = MkMake<vdialogLineItem>();
    m_second->SetBounds({});
    if (container) container->AppendItem(m_second.get());
  }
  SetUp(document, container, clump, node, tag);
  // SetUp leaves a clump with 50 by 50 bounds; a connector starts empty until it is placed.
  SetBounds({});
}

void MkAdornClumpConn::Destroy() {
  m_first.reset();
  m_second.reset();
  MkVClump::Destroy();
}

MkClump* MkAdornClumpConn::Clump() const {
  return static_cast<MkClump*>(GetController());
}

void MkAdornClumpConn::SetVertical(std::int32_t flag) {
  m_vertical = flag;
}

void MkAdornClumpConn::MeasureSize() {
  SetMeasured(m_vertical ? kVerticalWidth : kHorizontalWidth, kHeight);
}

// For a vertical connector at (8,30), 40 by 10, in a 400 high view, bottom is 400 - 30 - 10 = 360
// and the lines stand at x 47 and 45. A horizontal one, 24 wide, has its lines at y 360 and 362.
void MkAdornClumpConn::PlaceInView(std::int32_t viewHeight) {
  const vpoint origin = GetPosition();
  const vsize size = GetSize();
  const std::int32_t bottom = viewHeight - origin.y - size.height;
  const bool drawn = size.height > 0;
  vrect first;
  vrect second;
  if (drawn && m_vertical) {
    first = {origin.x + size.width - 1, bottom, 0, size.height};
    second = {origin.x + size.width - 1 - kLineGap, bottom, 0, size.height};
  } else if (drawn) {
    first = {origin.x, bottom, size.width, 0};
    second = {origin.x, bottom + kLineGap, size.width, 0};
  }
  for (auto [line, place] : {std::pair{m_first.get(), first}, std::pair{m_second.get(), second}}) {
    if (!line) continue;
    line->SetBounds(place);
    line->SetShown(drawn);
  }
}

bool MkAdornClumpConn::SetDisplayState(std::int16_t state) {
  const bool shown = state != MkDiagramState::kHidden && state != MkClumpState::kHidden && Clump() &&
                     Clump()->GetState() == MkDiagramState::kExpanded;
  MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
  if (!shown) {
    if (m_first) m_first->SetShown(false);
    if (m_second) m_second->SetShown(false);
  }
  // True whatever the base answered.
  return true;
}
