/*
 * Builds, opens, measures and places the nested boxes of a definition diagram and carries out the
 * commands sent to them. A box comes up in stages: Setup binds it to its node, BuildItems makes
 * its drawn items, and Expand makes the child boxes, builds their items and then hands out display
 * states, which reach only items that exist. A change of size goes up to the root, whose Layout
 * walks down in top-down coordinates before ApplyToTree passes on the final container height. The
 * inclusion and exclusion boxes sit outside the sub-control list, so the walks here visit them
 * separately.
 */
#include "views/MkClump.h"

#include <algorithm>

#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/gui/vcursor.h"
#include "views/MkAdornClumpConn.h"
#include "views/MkAdornClumpDetail.h"
#include "views/MkAdornClumpFrame.h"
#include "views/MkAdornClumpName.h"
#include "views/MkAdornClumpRepeat.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkClump, MkVControl)

namespace {

// A range test used as a condition: non-zero means the holder shows the node's content state and
// takes the first indicator slot in PlaceItems.
std::int32_t DiagramIndicatorFor(std::int32_t contentTag) {
  return contentTag >= MkDiagramTag::kPlacedIndicatorFirst && contentTag <= MkDiagramTag::kPlacedIndicatorLast;
}

// These three tags exclude one another, because MakeIndicators picks at most one of them per box;
// it takes the second indicator slot.
bool IsDiagramCommentTag(std::int32_t number) {
  return number == MkDiagramTag::kIndicatorComment || number == MkDiagramTag::kIndicatorAttributes ||
         number == MkDiagramTag::kIndicatorCommentAndAttributes;
}

}  // namespace

void MkClump::Init() {
  MkVControl::Init();
  m_inclusion = nullptr;
  m_exclusion = nullptr;
  m_infoMode = kDetailsOff;
  m_manager = nullptr;
  m_childrenMade = 0;
  m_place = {};
  m_cursorAsked = false;
}

void MkClump::Setup(MkManager* document, std::intptr_t key, MkEddData* node, vcontainer* container, MkClump* parent,
                    MkEddMgr* manager) {
  Attach(document, key, node, container, parent, manager, MkEddData::kClumpKind);
  m_manager = manager;
  m_inclusion = nullptr;
  m_exclusion = nullptr;
  m_childrenMade = 0;
  m_infoMode = kDetailsOff;
  // There are no items yet, so this only records the state; items made later get theirs from the
  // next ApplyState.
  ApplyState(MkDiagramState::kCollapsed);
}

void MkClump::Destroy() {
  // Ended before anything is taken down, so a MkLifeWatch held across a call reports the box gone.
  m_life.End();
  // A group's box tells the box it belongs to that it went.
  if (auto* parent = dynamic_cast<MkClump*>(GetParentControl())) {
    // For an ordinary child neither comparison matches. For a group's box it clears the pointer
    // the parent would otherwise keep to a deleted box.
    if (parent->m_inclusion == this) parent->m_inclusion = nullptr;
    if (parent->m_exclusion == this) parent->m_exclusion = nullptr;
  }
  // Groups are not sub-controls, so they are ended here. Each member is cleared before DeleteSelf,
  // because the group's own Destroy comes back to look at this box's pointers.
  for (MkClump** group : {&m_inclusion, &m_exclusion}) {
    MkClump* clump = *group;
    *group = nullptr;
    if (clump) clump->DeleteSelf();
  }
  MkVControl::Destroy();
  m_cursor.reset();
}

MkEddData* MkClump::GetNode() const {
  return vcast<MkEddData>(GetModel());
}

// Positions start at 1. The static_cast holds because CreateChildren appends nothing but MkClump
// boxes, and the loops in this class rely on a null answer past the last child to stop.
MkClump* MkClump::ChildView(std::int32_t position) const {
  return static_cast<MkClump*>(SubControlAt(position));
}

MkAdornClumpName* MkClump::GetNameTag() const {
  return vcast<MkAdornClumpName>(ItemForNumber(MkDiagramTag::kNameTag));
}

std::string MkClump::Label() const {
  MkAdornClumpName* tag = GetNameTag();
  return tag ? tag->GetText() : std::string();
}

bool MkClump::IsSelected() const {
  MkAdornClumpName* tag = GetNameTag();
  return tag && tag->IsHighlighted();
}

// Climbs while the parent is itself a MkClump. Group boxes are made with their box as parent too,
// so a box inside a group reaches the same root.
MkClump* MkClump::Root() {
  MkClump* root = this;
  while (auto* parent = dynamic_cast<MkClump*>(root->GetParentControl())) root = parent;
  return root;
}

// The root keeps one cursor for the whole diagram and lends out a plain pointer, valid only as
// long as the root holds it. The answer is null when the cursor could not be had.
const vcursor* MkClump::NameCursor() {
  MkClump* root = Root();
  if (!root->m_cursorAsked) {
    // Set before the lookup, so a failed lookup is not tried again for each name tag.
    root->m_cursorAsked = true;
    if (MkResourceMgr* resources = MkResourceMgr::Instance()) root->m_cursor = resources->GetCursor(kNameCursor);
  }
  return root->m_cursor.get();
}

std::int32_t MkClump::GroupCode() {
  MkEddData* node = GetNode();
  if (!node) return MkDiagramTag::kNone;
  // An element's children are the tokens of its model, joined by the model's connector.
  return node->IsNamed() ? node->GetDefinitionConnector() : node->GetConnector();
}

// The tag is also the number under which Layout finds the connectors, so MakeConnectors and Layout
// must both get it from here. An unknown group code gives kNone in both places and its connectors
// are still found.
std::int32_t MkClump::ConnectorTag(std::int32_t groupCode) {
  switch (groupCode) {
    case MkConnector::kSequence: return MkDiagramTag::kConnectorSequence;
    case MkConnector::kAllOf: return MkDiagramTag::kConnectorAllOf;
    case MkConnector::kChoice: return MkDiagramTag::kConnectorChoice;
    default: return MkDiagramTag::kNone;
  }
}

// A choice runs across the direction of the other groups: with flip 0 a sequence is a column and a
// choice a row, and with any other flip they change places.
std::int32_t MkClump::IsVerticalFor(std::int32_t groupCode) {
  const std::int32_t orientation = m_manager ? m_manager->GetFlip() : MkEddMgr::kFlipWithoutTable;
  if (groupCode == MkConnector::kChoice) return orientation != 0 ? 1 : 0;
  return orientation == 0 ? 1 : 0;
}

std::int32_t MkClump::IsVertical() {
  return IsVerticalFor(GroupCode());
}

// Each link may be missing: the node, the manager, the style, its name handle or the handle's
// text. Any of them missing gives an empty name.
std::string MkClump::GetStyleName() {
  MkEddData* node = GetNode();
  MkStyle* style = node && m_manager ? m_manager->StyleForNode(node) : nullptr;
  MkHandle* name = style ? MkStyleQueries::Installed().StyleName(style) : nullptr;
  return name && name->GetText() ? *name->GetText() : std::string();
}

// The number that RefreshKind compares is the node's content colour.
std::int32_t MkClump::ElementKindId() {
  MkEddData* node = GetNode();
  return node ? node->GetContentColour() : MkDiagramTag::kNone;
}

// ---- items --------------------------------------------------------------------------------------

void MkClump::BuildItems() {
  // Makes a second call harmless, which Expand needs: it asks for the children's items on each
  // opening, though the boxes are kept.
  if (ItemCount() > 0) return;
  // The indicators stand on the name tag, so they join the container after it; in the item
  // list the tag comes first all the same.
  MkOwner<MkAdornClumpName> name = NewNameTag();
  MakeIndicators();
  // Since most parts are put at the front, a repeatable node with three children and both
  // indicators ends up with the list frame, far mark, near mark, name, comment indicator, content
  // indicator, connector 1, connector 2.
  PrependItem(MkDiagramTag::kNameTag, std::move(name));
  MakeConnectors();
  MakeRepeatMarks();
  MakeFrame();
}

void MkClump::MakeFrame() {
  PrependItem(MkDiagramTag::kFrame, MkMake<MkAdornClumpFrame>(GetId(), GetContainer(), this, GetNode()));
}

void MkClump::MakeRepeatMarks() {
  MkEddData* node = GetNode();
  if (!node || !node->IsRepeatable()) return;
  for (std::int32_t tag : {MkDiagramTag::kRepeatNear, MkDiagramTag::kRepeatFar})
    PrependItem(tag, MkMake<MkAdornClumpRepeat>(GetId(), GetContainer(), this, node, tag));
}

MkOwner<MkAdornClumpName> MkClump::NewNameTag() {
  const std::int32_t aliasMode = m_manager ? m_manager->GetAliasMode() : 0;
  return MkMake<MkAdornClumpName>(GetId(), GetContainer(), this, GetNode(), aliasMode);
}

void MkClump::MakeConnectors() {
  MkEddData* node = GetNode();
  // A recursive node gets no child boxes in CreateChildren, so it needs no connectors either.
  if (!node || node->IsRecursive()) return;
  std::int32_t count = 0;
  try {
    // Asks the node and not the sub-controls, because the items are built before the child boxes
    // exist.
    count = node->ChildCount();
  } catch (const vexception&) {
    count = 0;  // past the expansion budget: the node shows closed
  }
  if (count < 2) return;
  const std::int32_t group = GroupCode();
  const std::int32_t tag = ConnectorTag(group);
  // One connector fewer than children: three children give two. They are added at the end one
  // after another, and Layout counts on their standing side by side in the list.
  for (std::int32_t i = 1; i < count; ++i) {
    auto connector = MkMake<MkAdornClumpConn>(GetId(), GetContainer(), this, node, tag);
    connector->SetVertical(IsVerticalFor(group));
    AddItem(tag, std::move(connector));
  }
}

void MkClump::MakeIndicators() {
  MkEddData* node = GetNode();
  if (!node) return;
  try {
    // Comes before the display code is read, as expanding the node can change that code.
    node->Expand();
  } catch (const vexception&) {
    // Past the expansion budget: the display code stays as it was.
  }
  const std::int32_t contentTag = MkFlagToCode(static_cast<std::int16_t>(node->GetExpandState()));
  if (contentTag != MkDiagramTag::kNone)
    PrependItem(contentTag, MkMake<MkAdornClumpSIHolder>(GetId(), GetContainer(), this, node, contentTag,
                                                         MkHolderKind::kDiagram));
  // A comment counts only when its text is not empty. With both a comment and attributes there is
  // one combined indicator, not two.
  MkElement* element = node->GetDefinition();
  MkHandle* comment = node->GetAttachment();
  const bool commented = comment && comment->GetText() && !comment->GetText()->empty();
  const bool attributes = element && element->HasAttributes() != 0;
  std::int32_t tag = 0;
  if (commented && attributes) {
    tag = MkDiagramTag::kIndicatorCommentAndAttributes;
  } else if (attributes) {
    tag = MkDiagramTag::kIndicatorAttributes;
  } else if (commented) {
    tag = MkDiagramTag::kIndicatorComment;
  }
  if (tag != 0)
    PrependItem(tag, MkMake<MkAdornClumpSIHolder>(GetId(), GetContainer(), this, node, tag,
                                                  MkHolderKind::kDiagramNarrow));
}

void MkClump::MakeDetails() {
  // The detail lines are made once and kept when details are switched off, so a later switch finds
  // them here.
  if (ItemForNumber(MkDiagramTag::kDetailKind)) return;
  // Made in this order, each put at the front.
  for (std::int32_t tag : {MkDiagramTag::kDetailKind, MkDiagramTag::kDetailStyle, MkDiagramTag::kDetailContent})
    PrependItem(tag, MkMake<MkAdornClumpDetail>(GetId(), GetContainer(), this, GetNode(), tag));
}

// ---- children -----------------------------------------------------------------------------------

MkOwner<MkClump> MkClump::NewClump(MkEddData* node) {
  auto clump = MkMake<MkClump>();
  // The new box takes over this one's document, key, container and manager, and has this box as
  // parent even when it is to be a group's box.
  clump->Setup(GetId(), GetKey(), node, GetContainer(), this, m_manager);
  return clump;
}

void MkClump::EnsureChildren() {
  if (m_childrenMade != 0) return;
  CreateChildren();
  // Set even when no child came out of it, so a node that is empty, recursive or past the
  // expansion budget is not asked again by this box.
  m_childrenMade = 1;
}

void MkClump::CreateChildren() {
  MkEddData* node = GetNode();
  // Stops a definition that contains itself from unfolding without end.
  if (!node || node->IsRecursive()) return;
  std::int32_t count = 0;
  try {
    count = node->ChildCount();
  } catch (const vexception&) {
    count = 0;
  }
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* child = vcast<MkEddData>(node->ChildAt(p));
    if (!child) continue;
    MkOwner<MkClump> clump = NewClump(child);
    AppendSubControl(clump.release());  // this box's sub-control now
  }
  // The groups' boxes belong to this box but are not among its children.
  if (MkEddData* inclusion = node->GetInclusionGroup()) m_inclusion = NewClump(inclusion).release();
  // The raw pointer owns the box from here on; Destroy ends it.
  if (MkEddData* exclusion = node->GetExclusionGroup()) m_exclusion = NewClump(exclusion).release();
}

void MkClump::BuildChildItems() {
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->BuildItems();
  if (m_inclusion) m_inclusion->BuildItems();
  if (m_exclusion) m_exclusion->BuildItems();
}

// Child boxes come back collapsed on each opening, so named descendants that were open before a
// Collapse do not reopen. Deeper boxes stay hidden until their own parent is opened.
void MkClump::Expand() {
  if (GetState() == MkDiagramState::kExpanded) return;
  EnsureChildren();
  // Must come before the states are set below, or newly made items would miss them.
  BuildChildItems();
  const bool hasChildren = SubControlCount() > 0;
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) {
    // Lifts the child out of the hidden state first, since ApplyState refuses to turn a hidden box
    // straight into an expanded one.
    child->ApplyState(MkDiagramState::kCollapsed);
    MkEddData* node = child->GetNode();
    // An anonymous group opens with the box it belongs to.
    if (node && !node->IsNamed()) child->Expand();
  }
  for (MkClump* group : {m_inclusion, m_exclusion}) {
    if (!group) continue;
    group->ApplyState(MkDiagramState::kCollapsed);
    // Beside children a group shows as a closed box; where the node has no children, the group is
    // the content to show and opens at once.
    if (!hasChildren) group->Expand();
  }
  ApplyState(MkDiagramState::kExpanded);
}

void MkClump::Collapse() {
  if (GetState() != MkDiagramState::kExpanded) return;
  ApplyState(MkDiagramState::kCollapsed);
  HideChildren();
}

void MkClump::HideChildren() {
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->HideDeep();
  if (m_inclusion) m_inclusion->HideDeep();
  if (m_exclusion) m_exclusion->HideDeep();
}

void MkClump::Hide() {
  ApplyState(MkDiagramState::kHidden);
}

// Reaches all boxes below, open or not, so nothing further down stays visible after its ancestor
// closes.
void MkClump::HideDeep() {
  Hide();
  HideChildren();
}

std::int32_t MkClump::ApplyState(std::int16_t state) {
  // Refused before SetState, so the box and its items keep their hidden state.
  if (state == MkDiagramState::kExpanded && GetState() == MkDiagramState::kHidden) return 0;
  SetState(state);
  std::int32_t answer = 1;
  for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p)
    if (auto* item = vcast<MkVClump>(ItemAt(p))) answer = item->SetDisplayState(state) ? 1 : 0;
  return answer;
}

void MkClump::ExpandPath(MkIList* path) {
  ExpandPathFrom(path, 1);
}

// Opens this box, then follows one step. With the path 2, -19000, 1 it opens this box, its second
// child and that child's inclusion group; the first child of that group is brought into view but
// not opened itself, as the path has ended.
void MkClump::ExpandPathFrom(MkIList* path, std::int32_t position) {
  if (!path || position > path->Count()) return;
  const std::int32_t step = path->NumberAt(position);
  Expand();
  MkClump* next = nullptr;
  if (step >= 1) {
    next = ChildView(step);
  } else if (step == MkEddData::kInclusionStep) {
    next = m_inclusion;
  }
  // A step that leads to no box ends the walk quietly, with the boxes up to there left open.
  if (next) next->ExpandPathFrom(path, position + 1);
}

void MkClump::RefreshElement(std::int32_t elementId) {
  MkEddData* node = GetNode();
  if (node && node->GetElementId() == elementId)
    for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p)
      if (auto* item = vcast<MkVClump>(ItemAt(p))) item->RefreshText();
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->RefreshElement(elementId);
  if (m_inclusion) m_inclusion->RefreshElement(elementId);
  if (m_exclusion) m_exclusion->RefreshElement(elementId);
}

void MkClump::RefreshKind(std::int32_t elementKindId) {
  // The node is checked first because ElementKindId answers kNone without one, which could match
  // the number asked for.
  if (GetNode() && ElementKindId() == elementKindId)
    for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p)
      if (auto* item = vcast<MkVClump>(ItemAt(p))) item->RefreshText();
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->RefreshKind(elementKindId);
  if (m_inclusion) m_inclusion->RefreshKind(elementKindId);
  if (m_exclusion) m_exclusion->RefreshKind(elementKindId);
}

// Only turns the connectors; boxes and connectors move at the next Layout.
void MkClump::UpdateConnectorDirection() {
  if (ItemCount() > 0 && SubControlCount() >= 2) {
    const std::int32_t group = GroupCode();
    const std::int32_t vertical = IsVerticalFor(group);
    for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p)
      if (auto* connector = vcast<MkAdornClumpConn>(ItemAt(p))) connector->SetVertical(vertical);
  }
  // The groups get the command itself, so it runs through their own sub-controls as well.
  if (m_inclusion) m_inclusion->MachineToTree(MkEddCmd::kDocument1298);
  if (m_exclusion) m_exclusion->MachineToTree(MkEddCmd::kDocument1298);
}

void MkClump::ToggleDetails() {
  if (m_infoMode == kDetailsOff) {
    MakeDetails();
    m_infoMode = kDetailsOn;
  } else {
    m_infoMode = kDetailsOff;
  }
  // The state does not change, but passing it again lets the items respond to the new mode, which
  // they can read with GetInfoMode.
  ApplyState(GetState());
}

void MkClump::ShowName() {
  if (MkAdornClumpName* tag = GetNameTag()) tag->ShowName();
}

void MkClump::Unselect() {
  if (MkAdornClumpName* tag = GetNameTag(); tag && tag->IsHighlighted()) tag->SetHighlight(false);
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p) child->Unselect();
  if (m_inclusion) m_inclusion->Unselect();
  if (m_exclusion) m_exclusion->Unselect();
}

// ---- sizes and layout ---------------------------------------------------------------------------

vsize MkClump::GetNameColumnSize() {
  vsize size{0, 0};
  for (std::int32_t tag : {MkDiagramTag::kNameTag, MkDiagramTag::kDetailStyle, MkDiagramTag::kDetailKind,
                           MkDiagramTag::kDetailContent}) {
    auto* item = vcast<MkVClump>(ItemForNumber(tag));
    if (!item) continue;
    const vsize part = item->ComputeSize();
    size.width = std::max(size.width, std::max(part.width, 0));
    size.height += part.height;
  }
  return size;
}

// Children of 80 by 20 and 100 by 20 need 100 by 50 in a column (20 + 10 + 20) and 204 by 20 in a
// row (80 + 24 + 100). Groups go below in either case, each adding its height and a column gap.
vsize MkClump::SubControlsSize() {
  vsize size{0, 0};
  const bool vertical = IsVertical() != 0;
  std::int32_t count = 0;
  for (std::int32_t p = 1; MkClump* child = ChildView(p); ++p, ++count) {
    const vsize part = child->GetSize();
    if (vertical) {
      size.width = std::max(size.width, part.width);
      size.height += part.height + (count > 0 ? kColumnGap : 0);
    } else {
      size.width += part.width + (count > 0 ? kRowGap : 0);
      size.height = std::max(size.height, part.height);
    }
  }
  for (MkClump* group : {m_inclusion, m_exclusion}) {
    if (!group) continue;
    const vsize part = group->GetSize();
    size.width = std::max(size.width, part.width);
    size.height += part.height + kColumnGap;
  }
  return size;
}

vsize MkClump::GetSize() {
  switch (GetState()) {
    case MkDiagramState::kCollapsed:
      return GetNameColumnSize();
    case MkDiagramState::kExpanded: {
      const vsize children = SubControlsSize();
      const vsize name = GetNameColumnSize();
      // An open box with nothing to show inside stays as small as a closed one. Otherwise,
      // children of 100 by 50 under a name of 60 by 18 give 109 by 82.
      if (children.width <= 0) return name;
      return {std::max(children.width, name.width) + kOpenWidthExtra,
              name.height + children.height + kOpenHeightExtra};
    }
    default:
      return {0, 0};
  }
}

vsize MkClump::PlaceItems(std::int32_t x, std::int32_t y) {
  auto place = [this](std::int32_t tag, std::int32_t px, std::int32_t py) -> vsize {
    auto* item = vcast<MkVClump>(ItemForNumber(tag));
    return item ? item->PlaceAt(px, py) : vsize{0, 0};
  };
  place(MkDiagramTag::kFrame, x, y);
  std::int32_t column = y;
  std::int32_t indicatorOffset = kIndicatorOffsetWithoutName;
  if (auto* name = vcast<MkVClump>(ItemForNumber(MkDiagramTag::kNameTag))) {
    const vsize size = name->PlaceAt(x + kNameInset, y + kNameInset);
    // With the box at 20, 20 and a name of 100 by 18, the name stands at 21, 21 and the details
    // start at 36. The indicator offset is 80, so the content indicator goes to 100, 23 and the
    // comment indicator to 112, 23.
    column = y + kNameInset + size.height - kColumnOverlap;
    indicatorOffset = size.width - kIndicatorBack;
  }
  column += place(MkDiagramTag::kDetailStyle, x + kNameInset, column).height;
  column += place(MkDiagramTag::kDetailKind, x + kNameInset, column).height;
  place(MkDiagramTag::kDetailContent, x + kNameInset, column);
  place(MkDiagramTag::kRepeatNear, x + kRepeatNearX, y - kRepeatNearRise);
  place(MkDiagramTag::kRepeatFar, x + kRepeatFarX, y - kRepeatFarRise);
  for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p) {
    auto* item = vcast<MkAdornClumpSIHolder>(ItemAt(p));
    if (!item) continue;
    const std::int32_t tag = item->GetClumpTag();
    if (DiagramIndicatorFor(tag)) item->PlaceAt(x + indicatorOffset, y + kIndicatorTop);
    if (IsDiagramCommentTag(tag)) item->PlaceAt(x + indicatorOffset + kIndicatorStep, y + kIndicatorTop);
  }
  return GetSize();
}

// Places a box and all below it, whatever their state. A closed box still answers with its name
// column's size, so the positions worked out for its hidden children do not push its neighbours.
vsize MkClump::Layout(std::int32_t x, std::int32_t y) {
  PlaceItems(x, y);
  const vsize name = GetNameColumnSize();
  const std::int32_t left = x + kChildInset;
  std::int32_t cx = left;
  std::int32_t cy = y + name.height + kColumnGap;
  const std::int32_t count = SubControlCount();
  bool vertical = true;
  std::int32_t connector = 0;
  if (count >= 2) {
    const std::int32_t group = GroupCode();
    vertical = IsVerticalFor(group) != 0;
    // Looked up each time, because detail lines put at the front shift the connectors' positions.
    // A single child needs no connector, and its direction makes no difference.
    connector = PositionOfItemNumber(ConnectorTag(group));
  }
  std::int32_t tallest = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkClump* child = ChildView(i);
    const vsize size = child->Layout(cx, cy);
    tallest = std::max(tallest, size.height);
    if (vertical) {
      cy += size.height;
    } else {
      cx += size.width;
    }
    if (i == count) break;
    // Connector i joins child i to the next one. With no connector found, the next child follows
    // without a gap.
    auto* joint = connector > 0 ? vcast<MkAdornClumpConn>(ItemAt(connector + i - 1)) : nullptr;
    if (joint) {
      const vsize between = joint->PlaceAt(cx, cy);
      if (vertical) {
        cy += between.height;
      } else {
        cx += between.width;
      }
    }
  }
  // In a row cy has not moved past the children, so the tallest one is added before the groups are
  // placed under them. In a column it is already past them.
  if (!vertical && count > 0) cy += tallest;
  cx = left;
  if (m_inclusion) {
    cy += kColumnGap;
    m_inclusion->Layout(cx, cy);
    cy += m_inclusion->GetSize().height;
  }
  if (m_exclusion) {
    cy += kColumnGap;
    m_exclusion->Layout(cx, cy);
  }
  const vsize size = GetSize();
  m_place = {x, y, size.width, size.height};
  return size;
}

// The items hold their places from the last Layout; this hands them the container height for their
// positions in the view.
void MkClump::ApplyHook(std::int32_t height) {
  for (std::int32_t p = 1, n = ItemCount(); p <= n; ++p)
    if (auto* item = vcast<MkVClump>(ItemAt(p))) item->PlaceInView(height);
}

void MkClump::ApplyToTree(std::int32_t height) {
  MkVControl::ApplyToTree(height);
  if (m_inclusion) m_inclusion->ApplyToTree(height);
  if (m_exclusion) m_exclusion->ApplyToTree(height);
}

// A box that changes size moves its neighbours and widens its ancestors, so the request climbs to
// the root and the whole diagram is placed again.
void MkClump::Relayout() {
  if (auto* parent = dynamic_cast<MkClump*>(GetParentControl())) {
    parent->Relayout();
    return;
  }
  const vsize size = Layout(kOrigin, kOrigin);
  std::int32_t width = kOrigin + size.width + kMargin;
  std::int32_t height = kOrigin + size.height + kMargin;
  vcontainer* container = GetContainer();
  if (container) {
    // The diagram fills the shown part at least, from its top.
    const vrect shown = container->GetVisibleRect();
    width = std::max(width, shown.width);
    // A diagram of 300 by 200 needs 340 by 240. In a shown part of 500 by 150 the container
    // becomes 500 by 240.
    height = std::max(height, shown.height);
    container->SetBounds({0, 0, width, height});
  }
  // Runs after the height has been settled, since the items are placed against the container's
  // height and not the diagram's.
  ApplyToTree(height);
  if (container) container->Invalidate();
}

void MkClump::RelayoutAndShow() {
  Relayout();
  ShowName();
}

// ---- commands -----------------------------------------------------------------------------------

void MkClump::Machine(std::int32_t command) {
  switch (command) {
    // Consumed here; otherwise the default branch would send it on to the document.
    case MkDiagramCmd::kClick:
      return;
    case MkDiagramCmd::kDoubleClick:
      if (GetState() == MkDiagramState::kCollapsed) {
        Expand();
      } else {
        Collapse();
      }
      RelayoutAndShow();
      return;
    case MkDiagramCmd::kShowName:
      ShowName();
      return;
    case MkDiagramCmd::kBuildViews:
      BuildItems();
      Expand();
      RelayoutAndShow();
      return;
    case MkEddCmd::kExpand:
      // Leaves without a new layout when there is nothing to open, which also covers hidden boxes.
      if (GetState() != MkDiagramState::kCollapsed) return;
      Expand();
      RelayoutAndShow();
      return;
    case MkEddCmd::kCollapse:
      if (GetState() != MkDiagramState::kExpanded) return;
      Collapse();
      RelayoutAndShow();
      return;
    case MkEddCmd::kElementInfo:
      ToggleDetails();
      RelayoutAndShow();
      return;
    case MkDiagramCmd::kPickNode:
      MkShellQueries::Installed().SetCommandTarget(m_manager);
      if (m_manager) {
        // Selecting a node can end this box, so the watch is taken beforehand and no member is
        // touched once it reports the box gone.
        const MkLifeWatch alive = Watch();
        m_manager->SelectNode(GetNode());
        if (alive.IsGone()) return;
      }
      ShowName();
      return;
    case MkDiagramCmd::kSelectNode:
      // Clears the highlight across the whole diagram, groups included, so that this name is the
      // only one left highlighted.
      Root()->Unselect();
      if (MkAdornClumpName* tag = GetNameTag()) tag->SetHighlight(true);
      return;
    case MkDiagramCmd::kFocusView:
      if (MkAdornClumpName* tag = GetNameTag()) tag->TakeFocusForBox();
      return;
    case MkEddCmd::kDocument1298:
      UpdateConnectorDirection();
      return;
    case MkEddCmd::kNavigateUp:
    case MkEddCmd::kNavigateRight:
    case MkEddCmd::kNavigateLeft:
    case MkEddCmd::kNavigateReturn:
    case MkEddCmd::kNextSame:
    case MkEddCmd::kPreviousSame:
    case MkEddCmd::kStepOut:
    case MkEddCmd::kCycle:
    case MkEddCmd::kCycleBackward:
      if (m_manager) m_manager->Machine(command);  // the diagram may be rebuilt: nothing of it after
      return;
    case MkEddCmd::kNavigateDown:
    case MkEddCmd::kStepIn: {
      // Going down into a closed box opens it first.
      const bool opened = GetState() == MkDiagramState::kCollapsed;
      if (opened) {
        BuildChildItems();
        Expand();
      }
      const MkLifeWatch alive = Watch();
      if (m_manager) m_manager->Machine(command);
      // The layout waits until the manager has handled the command, and is skipped if that ended
      // this box. A box that was already open needs none.
      if (opened && !alive.IsGone()) RelayoutAndShow();
      return;
    }
    case MkEddCmd::kUaApply:
      if (MkAdornClumpName* tag = GetNameTag()) tag->SetName(m_manager ? m_manager->GetAliasMode() : 0);
      return;
    default:
      // GetId gives the document here, the same one NewClump passes to Setup; commands the diagram
      // does not handle go there.
      if (MkManager* document = GetId()) document->Machine(command);
  }
}
