/*
 * Keeps a tree of view controls in step with a tree of document units and lays it out.
 * BuildFromModel matches the sub-controls to the unit's children and joins neighbouring text and
 * reference views into flows. Layout places header, body and trailer and remembers size and place;
 * while the editor lays out changes only, a view that still holds its layout answers the old size
 * and merely notes how far it moved. Those moves sink one level at a time, so code that reads
 * positions settles them first. Whatever changes a size must call InvalidateLayout, or the old
 * size is reused.
 */
#include "views/MkDSUVCtrl.h"

#include <algorithm>
#include <string>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vsentinel.h"
#include "views/MkAdornMarker.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkClumpTags.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFlowMember.h"
#include "views/MkOutLineBox.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyle.h"
#include "views/MkStyleCodes.h"
#include "views/MkUnitViewCommands.h"
#include "views/MkVClump.h"

VK_DEFINE_CLASS(MkDSUVCtrl, MkVControl)

namespace {
bool UnitViewIsElement(std::int16_t kind) {
  return kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
}

// The first text item of the subtree, depth first from the front.
MkDataItem* UnitViewFirstText(MkDataDSU* unit) {
  // Only descendants are tested, not the unit handed in. Null means the subtree has no text item.
  if (!unit) return nullptr;
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (!child) continue;
    if (child->GetKind() == MkUnitKind::kTextItem) return vcast<MkDataItem>(child);
    if (MkDataItem* found = UnitViewFirstText(child)) return found;
  }
  return nullptr;
}

// At most `limit` characters of UTF-8 text, never cutting one.
std::string UnitViewCutText(const std::string& text, std::size_t limit) {
  std::size_t at = 0;
  // Each round takes one lead byte and the continuation bytes (10xxxxxx) after it. The bytes 6E C3
  // A9 with a limit of 1 give 6E; with a limit of 2 the index runs on to 3, so the two-byte
  // character stays whole.
  for (std::size_t characters = 0; at < text.size() && characters < limit; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// Size of two boxes stacked: {100, 16} over {80, 20} gives {100, 36}.
vsize UnitViewBelow(vsize above, vsize below) {
  return {std::max(above.width, below.width), above.height + below.height};
}
}  // namespace

MkDSUVCtrl::MkDSUVCtrl() = default;

void MkDSUVCtrl::Init() {
  MkVControl::Init();
  m_attached = nullptr;
  m_attachedLife = MkLifeWatch();
  m_collapsed = false;
  m_startMarker.reset();
  m_endMarker.reset();
  m_laid = {};
  m_laidAt = {};
  m_pendingMove = {};
  m_holdsLayout = false;
  // Both start true so that VisitTree skips nothing before a first visit has measured what the
  // subtree places.
  m_showsOnPage = true;
  m_placesItems = true;
  m_alone = nullptr;
  m_aloneLife = MkLifeWatch();
  m_seenStamp = kNoStampSeen;
}

void MkDSUVCtrl::Destroy() {
  // The attached control goes first, because DetachControl still calls into it and compares its
  // view with this one.
  DetachControl();
  m_startMarker.reset();
  m_endMarker.reset();
  MkVControl::Destroy();
}

void MkDSUVCtrl::SetUpView(const MkViewArgs& args) {
  // The id carries the manager's pointer as an integer, and ControllerForChild hands it on to new
  // views in the same form. Attaching comes first because SetState and BuildFromModel read the
  // unit and the owner.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
  // A view takes over its parent's state, so one made under a collapsed parent starts in the
  // parent's state too.
  SetState(args.parent ? args.parent->GetState() : MkClumpState::kShownInReference);
  BuildFromModel();
}

MkDataDSU* MkDSUVCtrl::GetUnit() const {
  return vcast<MkDataDSU>(GetModel());
}

MkEditMgrVCtrl* MkDSUVCtrl::GetEditManager() const {
  return vcast<MkEditMgrVCtrl>(GetOwner());
}

MkEddData* MkDSUVCtrl::GetDefinition() const {
  MkDataDSU* unit = GetUnit();
  return unit ? unit->GetDefinition() : nullptr;
}

// ---- commands -----------------------------------------------------------------------------------

void MkDSUVCtrl::Machine(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkEditCmd::kSelectView:
    case MkViewCmd::kNewCurrentElsewhere:
      // The sub-controls are brought up to date before the layout is asked for, so that the layout
      // runs over the new tree.
      BuildFromModel();
      if (editor) editor->Machine(MkViewCmd::kLayoutRequest);
      return;
    case MkViewCmd::kAttributeChanged:
      RefreshStartMarker();
      return;
    case MkViewCmd::kMakeCurrentByMarker:
    case MkViewCmd::kMakeCurrentByIndicator:
    case MkViewCmd::kMakeCurrentByOutline:
      // The data carries this view, while kUnitRemoved below carries its unit.
      if (editor) editor->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
      return;
    case MkViewCmd::kOutlineLocal:
      if (m_collapsed)
        Expand();
      else
        Collapse();
      return;
    case MkViewCmd::kExpandLocal:
      Expand();
      if (editor) editor->Machine(MkViewCmd::kLayoutRequest);
      return;
    case MkViewCmd::kCollapseLocal:
      Collapse();
      return;
    case MkViewCmd::kUnitRemoved:
      if (editor) editor->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(GetUnit())));
      return;
    default:
      return;  // a unit view drops what it does not take
  }
}

// ---- the controller tree ------------------------------------------------------------------------

bool MkDSUVCtrl::IsStale(MkVControl* control) const {
  // A control without a unit counts as stale too, as does one whose unit now has another parent.
  auto* unit = control ? vcast<MkDataDSU>(control->GetModel()) : nullptr;
  return !unit || unit->GetParent() != GetModel();
}

// BuildFromModel relies on the control leaving the sub-control list here: its loops ask for the
// same position, or the count, again after each call and would not end otherwise.
void MkDSUVCtrl::DropSubControl(MkVControl* control) {
  // Its unit left this one: a unit moved elsewhere gets a fresh view where it went.
  control->DeleteSelf();
}

MkVControl* MkDSUVCtrl::ControllerForChild(MkDataDSU* child) {
  if (!child) return nullptr;
  // A view of the child under the same owner and key is reused wherever it stands now;
  // BuildFromModel then moves it under this one.
  if (MkVControl* found = child->FindViewFor(GetOwner(), GetKey())) return found;
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  return child->CreateViewController(id, GetKey(), GetContainer(), this, GetOwner());
}

void MkDSUVCtrl::InsertSubControlAt(std::int32_t position, MkVControl* control) {
  const std::int32_t count = SubControlCount();
  // Positions are 1-based and clipped: with three sub-controls, position 9 becomes 4, which
  // appends, and 0 becomes 1.
  InsertSubControl(std::clamp(position, 1, count + 1), control);
}

// Reconciles the sub-controls with the unit's children in one pass from the front, then drops the
// surplus. With views A, X, B where X's unit has moved away and children A, B, A is found in
// place; at position 2 X is dropped, B moves up and is found in place as well. Views that had to
// be made, moved or dropped clear `followed`, which forces the content to be settled again at the
// end.
void MkDSUVCtrl::BuildFromModel() {
  MkDataDSU* unit = GetUnit();
  if (!unit) return;
  const std::int32_t children = unit->ChildCount();
  // What the views below follow from here on.
  m_seenStamp = unit->GetSubtreeStamp();
  MkData::SeeSubtreeStamps();
  // Whether the sub-controls were the children's views already, in their order.
  bool followed = true;
  for (std::int32_t i = 1; i <= children; ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    MkVControl* view = ControllerForChild(child);
    if (!view) {
      followed = false;
      continue;
    }
    // Views of units that left stand where the children now are: they go first.
    while (MkVControl* at = SubControlAt(i)) {
      // A view whose unit is still a child here is kept: the insertion below pushes it back until
      // its own child's turn comes.
      if (at == view || !IsStale(at)) break;
      DropSubControl(at);
      followed = false;
    }
    const bool placed = SubControlAt(i) == view;
    if (!placed) {
      // The view must leave its old list before it enters this one. The old parent can be this
      // very view, when the children have changed order.
      if (MkVControl* parent = view->GetParentControl()) parent->RemoveSubControl(view);
      view->SetParentControl(this);
      InsertSubControlAt(i, view);
      followed = false;
    }
    auto* unitView = vcast<MkDSUVCtrl>(view);
    // A view in its place over a subtree whose children nobody changed since it saw them
    // follows it still, all the way down.
    if (unitView && !(placed && unitView->FollowsUnchanged(child))) unitView->BuildFromModel();
  }
  // The surplus goes from the end, so the positions of the views before it do not shift.
  while (SubControlCount() > children) {
    MkVControl* last = SubControlAt(SubControlCount());
    VAREK_ASSERT(last);
    DropSubControl(last);
    followed = false;
  }
  // Flows exist only where the content admits text; elsewhere the sub-controls are left as they
  // stand.
  if (!AcceptsText()) return;
  if (unit->CountContentItems() > 1) {
    // Forgotten, so that a view left single again later is made to stand alone anew instead of
    // being taken as done.
    m_alone = nullptr;
    GroupContentRuns();
    return;
  }
  // The one content view already stands alone when nothing changed since it was made to.
  MkVControl* alone = StandAloneView();
  // The life watch is needed beside the pointer comparison: a new view could have been made at the
  // address of a deleted one.
  if (followed && alone && alone == m_alone && !m_aloneLife.IsGone()) return;
  StandAloneContent();
  m_alone = alone;
  m_aloneLife = alone ? alone->LifeToken().Watch() : MkLifeWatch();
}

bool MkDSUVCtrl::FollowsUnchanged(MkDataDSU* unit) const {
  // The unit is compared as well as the stamp, because a stamp taken from another unit says
  // nothing about this one.
  return unit && unit == GetUnit() && m_seenStamp == unit->GetSubtreeStamp();
}

MkVControl* MkDSUVCtrl::StandAloneView() {
  // Only the first sub-control is looked at, since BuildFromModel asks this with at most one
  // content item. An element in that place gives null.
  auto* sub = vcast<MkDSUVCtrl>(SubControlAt(1));
  MkDataDSU* unit = sub ? sub->GetUnit() : nullptr;
  if (!unit) return nullptr;
  if (unit->GetKind() == MkUnitKind::kFileRefItem || unit->GetKind() == MkUnitKind::kRefItem)
    return sub->FindReferenceView(0);
  if (unit->GetKind() == MkUnitKind::kTextItem) return sub->FindTextView(0);
  return nullptr;
}

// Collects neighbouring content views and hands each run to FlushRun. Children text, reference,
// text, element, text give two runs: the first three views, joined under the first text, and the
// last text, which stands alone.
void MkDSUVCtrl::GroupContentRuns() {
  std::vector<MkVControl*> run;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i));
    MkDataDSU* unit = sub ? sub->GetUnit() : nullptr;
    if (!unit) continue;
    switch (unit->GetKind()) {
      case MkUnitKind::kElement:
      case MkUnitKind::kIncludedElement:
        FlushRun(run);
        break;
      case MkUnitKind::kFileRefItem: {
        MkVControl* reference = sub->FindReferenceView(0);
        auto* member = dynamic_cast<MkFlowMember*>(reference);
        // A file reference without a view ends the run, just as one that asks to break it; a
        // shorthand reference or text without a view is skipped and the run goes on.
        if (!reference || (member && member->BreaksFlow()))
          FlushRun(run);
        else
          run.push_back(reference);
        break;
      }
      case MkUnitKind::kRefItem:
        if (MkVControl* reference = sub->FindReferenceView(0)) run.push_back(reference);
        break;
      case MkUnitKind::kTextItem:
        if (MkVControl* text = sub->FindTextView(0)) run.push_back(text);
        break;
      default:
        break;
    }
  }
  // The last run has no element after it to end it.
  FlushRun(run);
}

void MkDSUVCtrl::FlushRun(std::vector<MkVControl*>& run) {
  // The flow is led by a text view: references before the first one stand alone.
  auto leader = std::find_if(run.begin(), run.end(), [](MkVControl* view) {
    auto* member = dynamic_cast<MkFlowMember*>(view);
    return member && member->CanLead();
  });
  // For reference, reference, text, reference the first two leave their flow and the text leads
  // the pair that remains. Without a possible leader the whole run is released here and `joined`
  // is empty.
  for (auto it = run.begin(); it != leader; ++it)
    if (auto* member = dynamic_cast<MkFlowMember*>(*it)) member->SetFlow(nullptr);
  const std::vector<MkVControl*> joined(leader, run.end());
  // Emptied before either outcome, because the caller collects its next run in the same vector.
  run.clear();
  if (joined.size() > 1) {
    JoinRun(joined);
    return;
  }
  // A leader with nothing after it is released too, since it may still belong to a flow from an
  // earlier grouping.
  if (!joined.empty())
    if (auto* member = dynamic_cast<MkFlowMember*>(joined.front())) member->SetFlow(nullptr);
}

void MkDSUVCtrl::JoinRun(const std::vector<MkVControl*>& run) {
  // FlushRun puts the leader in front; a front view that is no flow member leaves the run
  // unjoined.
  auto* leader = dynamic_cast<MkFlowMember*>(run.front());
  if (!leader) return;
  leader->LeadFlow(run);
}

void MkDSUVCtrl::StandAloneContent() {
  auto* sub = vcast<MkDSUVCtrl>(SubControlAt(1));
  MkDataDSU* unit = sub ? sub->GetUnit() : nullptr;
  if (!unit) return;
  MkVControl* view = nullptr;
  if (unit->GetKind() == MkUnitKind::kFileRefItem || unit->GetKind() == MkUnitKind::kRefItem)
    view = sub->FindReferenceView(0);
  else if (unit->GetKind() == MkUnitKind::kTextItem)
    view = sub->FindTextView(0);
  // Leaving the flow matters when a run has shrunk to one view, which may still be held as a
  // member of the old one.
  if (auto* member = dynamic_cast<MkFlowMember*>(view)) member->SetFlow(nullptr);
}

// ---- the chooser --------------------------------------------------------------------------------

void MkDSUVCtrl::AttachControl(MkVControl* control) {
  // Attaching the control already held does nothing. Another one is detached first, so at most one
  // is held at a time.
  if (control == GetAttachedControl()) return;
  DetachControl();
  if (!control) return;
  InvalidateLayout();
  // Recorded before PlaceIn, so that a call back from there with the same control ends at the
  // check above. The view does not own the control; the watch tells when it has gone.
  m_attached = control;
  m_attachedLife = control->LifeToken().Watch();
  if (auto* chooser = vcast<MkChooserVCtrl>(control)) chooser->PlaceIn(this);
}

void MkDSUVCtrl::DetachControl() {
  MkVControl* control = GetAttachedControl();
  // The members are cleared before the control is called, so anything it asks of this view
  // meanwhile finds nothing attached.
  m_attached = nullptr;
  m_attachedLife = MkLifeWatch();
  if (!control) return;
  InvalidateLayout();
  control->LayoutHeader(0, 0);
  control->LayoutTrailer(0, 0);
  control->ApplyHook(0);
  // The chooser is told only while it still names this view; it may have been placed in another
  // one already, and that link must stay.
  if (auto* chooser = vcast<MkChooserVCtrl>(control); chooser && chooser->GetView() == this) chooser->PlaceIn(nullptr);
}

void MkDSUVCtrl::PlaceChooser(MkChooserVCtrl* chooser) {
  AttachControl(chooser);
}

void MkDSUVCtrl::RemoveChooser(MkChooserVCtrl* chooser) {
  // A chooser that is not the attached one is ignored, so a late request cannot remove its
  // successor.
  if (chooser && chooser == GetAttachedControl()) DetachControl();
}

// ---- states, markers, collapse ------------------------------------------------------------------

MkVClump* MkDSUVCtrl::ClumpAt(std::int32_t position) const {
  return dynamic_cast<MkVClump*>(ItemAt(position));
}

MkVClump* MkDSUVCtrl::OutlineBox() const {
  return dynamic_cast<MkVClump*>(ItemForNumber(MkClumpTag::kOutlineBox));
}

bool MkDSUVCtrl::SetState(std::int16_t state) {
  InvalidateLayout();
  MkVControl::SetState(state);
  // Markers are made before the state is handed out, so that new ones receive it with the rest.
  EnsureMarkers();
  if (m_startMarker) m_startMarker->SetDisplayState(state);
  if (m_endMarker) m_endMarker->SetDisplayState(state);
  for (std::int32_t i = 1; i <= ItemCount(); ++i)
    if (MkVClump* clump = ClumpAt(i)) clump->SetDisplayState(state);
  return true;
}

bool MkDSUVCtrl::ReapplyState() {
  // Setting the same state again has an effect: EnsureMarkers runs once more and creates the
  // markers if tags have come to be shown since.
  SetState(GetState());
  return true;
}

void MkDSUVCtrl::CreateMarkers() {
  MkDataDSU* unit = GetUnit();
  MkEddData* definition = GetDefinition();
  if (!definition) return;
  // Without a definition there are no markers at all; an element declared empty gets a start
  // marker alone, which is why other methods test the two separately.
  m_startMarker = std::make_unique<MkAdornMarker>(GetId(), GetContainer(), this, unit, MkClumpTag::kStartMarker);
  if (definition->GetContentType() != MkContentType::kEmpty)
    m_endMarker = std::make_unique<MkAdornMarker>(GetId(), GetContainer(), this, unit, MkClumpTag::kEndMarker);
}

void MkDSUVCtrl::EnsureMarkers() {
  MkDataDSU* unit = GetUnit();
  MkEddData* definition = GetDefinition();
  // The start marker stands for both: once it exists nothing is made again. Groups without a name,
  // items and containers get no markers.
  if (m_startMarker || !unit || !definition || !definition->IsNamed() || !UnitViewIsElement(unit->GetKind())) return;
  if (!ShowsTags()) return;
  CreateMarkers();
}

void MkDSUVCtrl::Collapse() {
  if (MkVClump* box = OutlineBox()) {
    // An existing box is used again with a fresh caption, as the element's text may have changed
    // since the last collapse.
    box->SetTextFromHandle(Describe(), true);
  } else {
    auto made = MkMake<MkOutLineBox>(GetId(), GetContainer(), this);
    // Filed under its tag, by which OutlineBox finds it at the next collapse.
    PrependItem(MkClumpTag::kOutlineBox, std::move(made));
  }
  InvalidateLayout();
  // The tree is hidden first and the SetState below then shows this view's own markers and box
  // again; the reverse order would leave them in the hidden state.
  SetStateTree(MkClumpState::kHidden);
  m_collapsed = true;
  SetState(MkClumpState::kShownInReference);
}

void MkDSUVCtrl::Expand() {
  if (MkVClump* box = OutlineBox()) box->SetDisplayState(MkClumpState::kHidden);
  m_collapsed = false;
  SetStateTree(MkClumpState::kShownInReference);
}

// Builds the caption of the collapsed element. A display name "Title" and a first text "Hello"
// give "*Title*Hello..."; without a text item it is "*Title*", and without a name "**". The dots
// follow whenever a text item is found, whether or not the text was cut.
MkOwner<MkHandle> MkDSUVCtrl::Describe() {
  std::string text = "*";
  if (MkEddData* definition = GetDefinition())
    if (MkHandle* name = definition->GetDisplayName(); name && name->GetText()) text += *name->GetText();
  text += "*";
  if (MkDataItem* item = UnitViewFirstText(GetUnit())) {
    auto* data = vcast<MkDataText>(item->GetData());
    MkDataText::Text words = data ? data->GetString() : nullptr;
    if (words) text += UnitViewCutText(*words, kCaptionChars);
    text += "...";
  }
  return MkMake<MkHandle>(std::string_view(text));
}

void MkDSUVCtrl::RefreshStartMarker() {
  if (!m_startMarker) return;
  InvalidateLayout();
  // The marker's own position may lag behind moves still noted higher up, so they are settled
  // before it is read and used to place the marker again.
  SettleMovesHere();
  const vpoint at = m_startMarker->GetPosition();
  const vsize old = m_startMarker->GetSize();
  m_startMarker->SetFromUnit(GetUnit(), false);
  const vsize size = m_startMarker->PlaceAt(at.x, at.y);
  // The attached control's header stands right of the tag and has to follow its new width.
  if (MkVControl* attached = GetAttachedControl()) attached->LayoutHeader(at.x + size.width, at.y);
  // A tag that only grew wider must be laid out again too: the shape drawn keeps the old width
  // and would cut the new text short.
  if (size.height == old.height && size.width == old.width) {
    // With the size unchanged nothing around the tag moves, so drawing it again is enough;
    // otherwise a refresh is asked for below.
    m_startMarker->Invalidate();
    return;
  }
  m_startMarker->Invalidate();
  if (MkEditMgrVCtrl* editor = GetEditManager()) editor->Machine(MkViewCmd::kRefreshRequest);
}

void MkDSUVCtrl::ReplaceEndMarker() {
  if (!m_endMarker) return;
  InvalidateLayout();
  SettleMovesHere();
  const vpoint at = m_endMarker->GetPosition();
  std::int32_t x = kPageMargin;
  // The attached control's trailer is laid first from the page margin and the marker goes to its
  // right, so a trailer 60 wide puts it at the margin plus 60. The height on the page stays as it
  // was.
  if (MkVControl* attached = GetAttachedControl()) x += attached->LayoutTrailer(kPageMargin, at.y).width;
  m_endMarker->PlaceAt(x, at.y);
  m_endMarker->Invalidate();
}

std::pair<std::int32_t, std::int32_t> MkDSUVCtrl::StartMarkerShown() {
  // The first number tells whether there is a start marker, the second what scrolling to it
  // answered; without a marker the pair is (0, 1).
  if (!m_startMarker) return {0, 1};
  return {1, m_startMarker->ScrollIntoView() ? 1 : 0};
}

// ---- layout -------------------------------------------------------------------------------------

std::pair<std::int16_t, std::int16_t> MkDSUVCtrl::OwnCellLayout(MkEddData* definition) {
  MkEddData* own = GetDefinition();
  // The pair is column count and layout mode. An unset mode means this definition has no say, and
  // LayoutPair then asks further up.
  return own ? own->TableCellFor(definition) : std::pair<std::int16_t, std::int16_t>{1, kMkUnset};
}

// Climbs through the parent views with the same definition until one sets a mode; the nearest
// wins. When none does, the answer is one column with the parts stacked.
std::pair<std::int16_t, std::int16_t> MkDSUVCtrl::LayoutPair(MkEddData* definition) {
  const auto cell = OwnCellLayout(definition);
  if (cell.second != kMkUnset) return cell;
  if (auto* parent = vcast<MkDSUVCtrl>(GetParentControl())) return parent->LayoutPair(definition);
  return {1, kModeColumn};
}

std::pair<std::int16_t, std::int16_t> MkDSUVCtrl::OwnLayoutPair() {
  return LayoutPair(GetDefinition());
}

std::int32_t MkDSUVCtrl::ColumnWidth(MkEddData*) {
  MkEditMgrVCtrl* editor = GetEditManager();
  const std::int32_t page = editor ? editor->PageAreaWidth() : MkEditMgrVCtrl::kDefaultPageAreaWidth;
  // A style whose column count is not set (or none) gives one column.
  const std::int32_t columns = std::max<std::int32_t>(OwnLayoutPair().first, 1);
  // A page of 620 with a margin of 20 and three columns would give 200. A page narrower than the
  // margin gives 0 instead of a negative width.
  return std::max(page - kPageMargin, 0) / columns;
}

std::int32_t MkDSUVCtrl::UnitColumnWidth() {
  // A negative value means that no layout of this view is running, so the width is worked out
  // afresh.
  if (m_layoutColumn >= 0) return m_layoutColumn;
  return ColumnWidth(GetDefinition());
}

vsize MkDSUVCtrl::Layout(std::int32_t x, std::int32_t y) {
  const std::int32_t column = UnitColumnWidth();
  // Kept for the layout's length only (the check whether it can be reused too): a style or a
  // page width changed later is read afresh.
  struct KeptColumn {
    std::int32_t& slot;
    std::int32_t before;
    ~KeptColumn() { slot = before; }
  } kept{m_layoutColumn, m_layoutColumn};
  // From here UnitColumnWidth answers this value, which spares the climb through the parents at
  // each question. `kept` puts the old value back on both ways out of the method.
  m_layoutColumn = column;
  // Tried before the pending moves are settled: a view that can be reused only adds to its noted
  // move and touches nothing below it.
  if (ReuseLayout(x, y)) return m_laid;
  // Sub-controls that keep their layout compare the place they are given with their own.
  SettleMoves();
  const auto pair = OwnLayoutPair();
  const vsize header = LayoutHeader(x, y);
  // Only an empty element may have its body beside the header, and only when more than kBesideRoom
  // of the column is left.
  const bool beside = GetContentType() == MkContentType::kEmpty && column - header.width > kBesideRoom;
  const std::int32_t bodyX = beside ? x + header.width : x;
  const std::int32_t bodyY = beside ? y : y + header.height;
  vsize body;
  switch (pair.second) {
    case kModeRow: body = LayoutRow(bodyX, bodyY, pair.first); break;
    case kModeFootLast: body = LayoutFootLast(bodyX, bodyY); break;
    default: body = LayoutColumn(bodyX, bodyY); break;  // an unknown mode lays out as a column
  }
  vsize size = beside ? vsize{header.width + body.width, std::max(header.height, body.height)}
                      : UnitViewBelow(header, body);
  // The trailer shares the header's line when the body stands beside it, or when the body has no
  // height and the header is one line high; an element without visible content then takes a single
  // line.
  if (beside || (body.height == 0 && header.height == kLineHeight)) {
    const vsize trailer = LayoutTrailer(x + header.width + body.width, y);
    size.width += trailer.width;
    size.height = std::max(size.height, trailer.height);
  } else {
    // A header of {80, 16}, a body of {300, 40} and a trailer of {60, 16} come to {300, 72}, with
    // the trailer placed at y + 56.
    size = UnitViewBelow(size, LayoutTrailer(x, y + header.height + body.height));
  }
  bool holds = !OwnLayoutVaries();
  // One sub-control that does not hold is enough to keep this view from holding, so its parents do
  // not hold either and the next layout reaches the one that varies. InvalidateLayout counts on
  // this.
  for (std::int32_t i = 1; holds && i <= SubControlCount(); ++i) holds = SubHoldsLayout(SubControlAt(i));
  KeepLayout(x, y, size, holds);
  return size;
}

// ---- the layout a refresh of the changes keeps --------------------------------------------------

bool MkDSUVCtrl::LaysOutChangesOnly() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor && editor->LaysOutChangesOnly();
}

void MkDSUVCtrl::KeepLayout(std::int32_t x, std::int32_t y, vsize size, bool holds) {
  m_laid = size;
  m_laidAt = {x, y};
  m_holdsLayout = holds;
}

bool MkDSUVCtrl::SubHoldsLayout(MkVControl* sub) {
  // A sub-control that is no unit view counts as not holding, because nothing here tells when its
  // size changes.
  auto* view = vcast<MkDSUVCtrl>(sub);
  return view && view->m_holdsLayout;
}

bool MkDSUVCtrl::ReuseLayout(std::int32_t x, std::int32_t y) {
  if (!m_holdsLayout || !LaysOutChangesOnly()) return false;
  // A view laid out at (4, 100) and now wanted at (4, 130) notes a move of (0, 30); its markers
  // and sub-controls stay where they are until the move is settled.
  if (m_laidAt.x != x || m_laidAt.y != y) MoveLaidOut(x - m_laidAt.x, y - m_laidAt.y);
  return true;
}

void MkDSUVCtrl::MoveLaidOut(std::int32_t dx, std::int32_t dy) {
  m_laidAt = {m_laidAt.x + dx, m_laidAt.y + dy};
  // Moves add up until settled: 30 down and then 10 up leave 20 down. m_laidAt is right at once,
  // while the items on the screen lag behind by m_pendingMove.
  m_pendingMove = {m_pendingMove.x + dx, m_pendingMove.y + dy};
}

void MkDSUVCtrl::MoveOwnItems(std::int32_t dx, std::int32_t dy) {
  // What the layout placed: the markers and the outline box (the chooser's view never holds).
  auto move = [dx, dy](MkVClump* clump) {
    if (!clump) return;
    const vpoint at = clump->GetPosition();
    clump->PlaceAt(at.x + dx, at.y + dy);
  };
  move(m_startMarker.get());
  move(OutlineBox());
  move(m_endMarker.get());
}

void MkDSUVCtrl::SettleMoves() {
  if (m_pendingMove == vpoint{}) return;
  const vpoint move = m_pendingMove;
  // Cleared before it is applied, so that the same distance cannot be applied twice if a call
  // below leads back here.
  m_pendingMove = {};
  // Only this view's own items move now. Each unit view below merely gets the distance added to
  // its own pending move, so the cost is spread over later visits.
  MoveOwnItems(move.x, move.y);
  for (std::int32_t i = 1; i <= SubControlCount(); ++i)
    if (auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i))) sub->MoveLaidOut(move.x, move.y);
}

// Brings this view and everything under it to its true place. Settling passes a move down one
// level only, so the views above must be settled first.
void MkDSUVCtrl::SettleMovesHere() {
  std::vector<MkDSUVCtrl*> above;
  for (auto* view = vcast<MkDSUVCtrl>(GetParentControl()); view; view = vcast<MkDSUVCtrl>(view->GetParentControl()))
    above.push_back(view);
  // The list was gathered from the parent outwards, so it is walked backwards: a move noted at the
  // top has to pass through each level in turn.
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->SettleMoves();
  std::vector<MkDSUVCtrl*> below{this};
  while (!below.empty()) {
    MkDSUVCtrl* view = below.back();
    below.pop_back();
    // A view is settled before its sub-controls are put on the stack, so each of them already has
    // the distance from above when its turn comes.
    view->SettleMoves();
    for (std::int32_t i = 1; i <= view->SubControlCount(); ++i)
      if (auto* sub = vcast<MkDSUVCtrl>(view->SubControlAt(i))) below.push_back(sub);
  }
}

void MkDSUVCtrl::InvalidateLayout() {
  // The views above a view that does not hold hold nothing either: the climb ends there.
  for (MkDSUVCtrl* view = this; view && view->m_holdsLayout;
       view = vcast<MkDSUVCtrl>(view->GetParentControl()))
    view->m_holdsLayout = false;
}

// Goes down as well as up, because LayoutPair asks the parent views: under a new parent the mode
// and the column count may differ for the whole subtree.
void MkDSUVCtrl::InvalidateLayoutDeep() {
  InvalidateLayout();
  m_holdsLayout = false;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i)
    if (auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i))) sub->InvalidateLayoutDeep();
}

void MkDSUVCtrl::InsertSubControl(std::int32_t position, MkVControl* control) {
  InvalidateLayout();
  // A subtree laid out elsewhere may fall under other table styles here.
  if (auto* moved = vcast<MkDSUVCtrl>(control); moved && moved->m_holdsLayout) moved->InvalidateLayoutDeep();
  MkVControl::InsertSubControl(position, control);
}

void MkDSUVCtrl::AppendSubControl(MkVControl* control) {
  InvalidateLayout();
  if (auto* moved = vcast<MkDSUVCtrl>(control); moved && moved->m_holdsLayout) moved->InvalidateLayoutDeep();
  MkVControl::AppendSubControl(control);
}

void MkDSUVCtrl::RemoveSubControl(MkVControl* control) {
  // The parents lose their layout, but the control taken out keeps its mark; the insertion
  // elsewhere deals with it.
  InvalidateLayout();
  MkVControl::RemoveSubControl(control);
}

void MkDSUVCtrl::VisitTree() {
  if (LaysOutChangesOnly()) {
    // A subtree that placed nothing and did not change since places nothing now: the pass is
    // as it was without it.
    if (!m_placesItems && m_holdsLayout) return;
    // Past the shown page every item gets the empty rectangle: a subtree none of whose items
    // holds another one already has it. The shown page may be another than the last pass's: the
    // subtree's items begin at its top, which tells whether one of them still shows on the page.
    if (!m_showsOnPage && MkPGTMgr::PastShownPage(m_laidAt.y)) return;
  }
  // Both counters are read before and after the visit. If Placed goes from 40 to 43 the subtree
  // placed three items; if it stays at 40 the next pass over the changes may skip the subtree
  // while it holds its layout.
  const std::uint64_t before = MkPGTMgr::PlacedOnShownPage();
  const std::uint64_t placed = MkPGTMgr::Placed();
  // The visit places items by their positions, so this view's are made true first; the
  // sub-controls settle theirs in their own VisitTree.
  SettleMoves();
  MkVControl::VisitTree();
  m_showsOnPage = MkPGTMgr::PlacedOnShownPage() != before;
  m_placesItems = MkPGTMgr::Placed() != placed;
}

vsize MkDSUVCtrl::LayoutHeader(std::int32_t x, std::int32_t y) {
  vsize size;
  if (m_startMarker) size = m_startMarker->PlaceAt(x, y);
  if (MkVControl* attached = GetAttachedControl()) {
    // The attached control's header goes right of the start marker while enough of the column is
    // left, and below it otherwise. A column of 400 and a marker of 90 leave 310 to compare with
    // kBesideRoom.
    if (UnitColumnWidth() - size.width > kBesideRoom) {
      const vsize header = attached->LayoutHeader(x + size.width, y);
      size = {size.width + header.width, std::max(size.height, header.height)};
    } else {
      size = UnitViewBelow(size, attached->LayoutHeader(x, y + size.height));
    }
  }
  if (MkVClump* box = OutlineBox()) size = UnitViewBelow(size, box->PlaceAt(x, y + size.height));
  return size;
}

vsize MkDSUVCtrl::LayoutTrailer(std::int32_t x, std::int32_t y) {
  vsize size;
  if (MkVControl* attached = GetAttachedControl()) size = attached->LayoutTrailer(x, y);
  if (m_endMarker) {
    // The end marker follows the attached control's trailer on the same line; the height is the
    // larger of the two.
    const vsize marker = m_endMarker->PlaceAt(x + size.width, y);
    size = {size.width + marker.width, std::max(size.height, marker.height)};
  }
  return size;
}

vsize MkDSUVCtrl::LayoutColumn(std::int32_t x, std::int32_t y) {
  vsize size;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    MkVControl* sub = SubControlAt(i);
    if (!sub) break;
    // Each sub-control starts where the one before it ended: heights of 16 and 40 from y 100 are
    // placed at 100 and 116 and add up to 56.
    size = UnitViewBelow(size, sub->Layout(x, y + size.height));
  }
  return size;
}

vsize MkDSUVCtrl::LayoutRow(std::int32_t x, std::int32_t y, std::int32_t) {
  vsize size;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    MkVControl* sub = SubControlAt(i);
    if (!sub) break;
    const vsize placed = sub->Layout(x + size.width, y);
    // Widths add up and the tallest gives the height: {120, 16} and {80, 40} make {200, 40}. The
    // row does not wrap.
    size = {size.width + placed.width, std::max(size.height, placed.height)};
  }
  return size;
}

// Finds the first child of the unit whose definition stands at kFootPosition among the children of
// this unit's definition. The answer is 1-based, and 0 means there is no foot.
std::int32_t MkDSUVCtrl::FootIndex() {
  MkDataDSU* unit = GetUnit();
  MkEddData* definition = GetDefinition();
  if (!unit || !definition || definition->ChildCount() < kFootPosition) return 0;
  MkData* foot = definition->ChildAt(kFootPosition);
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (child && child->GetDefinition() == foot) return i;
  }
  return 0;
}

vsize MkDSUVCtrl::LayoutFootLast(std::int32_t x, std::int32_t y) {
  const std::int32_t foot = FootIndex();
  const std::int32_t count = SubControlCount();
  // The index counts the unit's children but is used on the sub-controls, which BuildFromModel
  // keeps in the same order. If it lies outside their number, the plain column is used.
  if (foot < 1 || foot > count) return LayoutColumn(x, y);
  // Every sub-control once: those before the foot, those after it in order, then the foot.
  vsize size;
  auto place = [&](std::int32_t i) {
    if (MkVControl* sub = SubControlAt(i)) size = UnitViewBelow(size, sub->Layout(x, y + size.height));
  };
  for (std::int32_t i = 1; i <= count; ++i)
    if (i != foot) place(i);
  // With head, foot and body the order on the page is head, body, foot, while the sub-controls
  // themselves keep the document's order.
  place(foot);
  return size;
}

void MkDSUVCtrl::ApplyHook(std::int32_t height) {
  // The items are placed in the view by their positions, which must not lag behind a noted move.
  SettleMoves();
  if (MkVControl* attached = GetAttachedControl()) attached->ApplyHook(height);
  if (m_startMarker) m_startMarker->PlaceInView(height);
  if (m_endMarker) m_endMarker->PlaceInView(height);
  if (MkVClump* box = OutlineBox()) box->PlaceInView(height);
}

void MkDSUVCtrl::BeforeVisit() {
  // Covers what stands ahead of the sub-controls, in the order LayoutHeader uses; AfterVisit takes
  // the trailer and the end marker, so that paging meets the items from top to bottom.
  if (m_startMarker) m_startMarker->PlaceInPagedView();
  if (MkVControl* attached = GetAttachedControl()) attached->BeforeVisit();
  if (MkVClump* box = OutlineBox()) box->PlaceInPagedView();
}

void MkDSUVCtrl::AfterVisit() {
  if (MkVControl* attached = GetAttachedControl()) attached->AfterVisit();
  if (m_endMarker) m_endMarker->PlaceInPagedView();
}

vsize MkDSUVCtrl::RelayoutInPlace() {
  SettleMovesHere();
  // Read before Layout runs, since the new layout replaces the size it is compared with.
  const std::int32_t before = GetSize().height;
  const vpoint top = TopOfShownItems();
  // The topmost shown item serves as the origin. When nothing is shown the answer is (-1, -1),
  // which is raised to (0, 0).
  const vsize size = Layout(std::max(top.x, 0), std::max(top.y, 0));
  // Another height shifts what follows this view, so the editor is asked for a refresh; with the
  // same height the neighbours stay right.
  if (size.height != before)
    if (MkEditMgrVCtrl* editor = GetEditManager()) editor->Machine(MkViewCmd::kRefreshRequest);
  return size;
}

// Answers the position of the highest shown item in the subtree, or (-1, -1) when there is none.
// Each level settles its own moves before it asks the next, so the positions compared are true
// ones.
vpoint MkDSUVCtrl::TopOfShownItems() {
  SettleMoves();
  vpoint best{-1, -1};
  auto consider = [&](vpoint at) {
    if (at.y < 0) return;
    // The comparison is strict, so of two items at the same height the first one asked wins,
    // beginning with the start marker.
    if (best.y < 0 || at.y < best.y) best = at;
  };
  auto clump = [&](const MkVClump* c) {
    if (c && c->GetDisplayState() == MkClumpState::kShown) consider(c->GetPosition());
  };
  clump(m_startMarker.get());
  clump(m_endMarker.get());
  for (std::int32_t i = 1; i <= ItemCount(); ++i) clump(ClumpAt(i));
  for (std::int32_t i = 1; i <= SubControlCount(); ++i)
    if (auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i))) consider(sub->TopOfShownItems());
  return best;
}

std::int32_t MkDSUVCtrl::ControlHookC(std::intptr_t, std::intptr_t position, std::intptr_t) {
  return FindTopAt(static_cast<std::int32_t>(position));
}

std::int32_t MkDSUVCtrl::FindTopAt(std::int32_t y) {
  // Moves are settled level by level as the search goes down. The first item that answers a top
  // other than 0 ends it, and 0 at the end means that no item contains y.
  SettleMoves();
  // In the order they are laid out: a page must not end across a tag any more than a text.
  if (m_startMarker)
    if (std::int32_t top = m_startMarker->TopIfContains(y)) return top;
  for (std::int32_t i = 1; i <= ItemCount(); ++i)
    if (MkVClump* clump = ClumpAt(i))
      if (std::int32_t top = clump->TopIfContains(y)) return top;
  if (auto* attached = vcast<MkDSUVCtrl>(GetAttachedControl()))
    if (std::int32_t top = attached->FindTopAt(y)) return top;
  for (std::int32_t i = 1; i <= SubControlCount(); ++i)
    if (auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i)))
      if (std::int32_t top = sub->FindTopAt(y)) return top;
  if (m_endMarker)
    if (std::int32_t top = m_endMarker->TopIfContains(y)) return top;
  return 0;
}

// ---- what the unit and its definition answer ----------------------------------------------------

std::int32_t MkDSUVCtrl::GetContentType() {
  MkEddData* definition = GetDefinition();
  return definition ? definition->GetContentType() : kNoContentType;
}

bool MkDSUVCtrl::AcceptsText() {
  // The answer decides both whether BuildFromModel forms flows and whether the Find methods look
  // below this view.
  switch (GetContentType()) {
    case MkContentType::kPCData:
    case MkContentType::kRCData:
    case MkContentType::kCData:
    case MkContentType::kMixed:
    case MkContentType::kUndeclared:
    // A group that admits character data with its elements: the mixed content of XML DTDs.
    case MkContentType::kMixedGroup:
      return true;
    default:
      return false;
  }
}

std::int32_t MkDSUVCtrl::GetDefinitionElementId() {
  MkEddData* definition = GetDefinition();
  return definition ? definition->GetElementId() : kNoContentType;
}

std::int32_t MkDSUVCtrl::GetNamedElementId() {
  MkEddData* definition = GetDefinition();
  // An unnamed node, such as a group inside a content model, answers with the nearest named one
  // around it.
  if (definition && !definition->IsNamed()) definition = definition->EnclosingNamedNode();
  return definition ? definition->GetElementId() : kNoContentType;
}

MkStyle* MkDSUVCtrl::StyleFor(bool useNamed) {
  MkEddData* definition = GetDefinition();
  if (useNamed && definition && !definition->IsNamed()) definition = definition->EnclosingNamedNode();
  MkEditMgrVCtrl* editor = GetEditManager();
  // The definition manager is reached as the editor's owner. A missing editor, manager or
  // definition gives a null style, which StyleIdFor turns into kNoId.
  auto* definitions = editor ? vcast<MkEddMgr>(editor->GetOwner()) : nullptr;
  return definitions && definition ? definitions->StyleForNode(definition) : nullptr;
}

std::int32_t MkDSUVCtrl::StyleIdFor(bool useNamed) {
  MkStyle* style = StyleFor(useNamed);
  return style ? style->GetId() : MkStyleCode::kNoId;
}

std::int32_t MkDSUVCtrl::ElementKindId() {
  // The definition keeps the element kind of its content type as its content colour.
  MkEddData* definition = GetDefinition();
  return definition ? definition->GetContentColour() : kMkNone;
}

namespace {
template <class Search>
MkVControl* UnitViewSearch(MkDSUVCtrl& view, Search search) {
  // A view whose content takes no text answers null without looking below. Elsewhere the function
  // passed in calls the same Find method on each unit view, so the search goes depth first and the
  // first hit wins.
  if (!view.AcceptsText()) return nullptr;
  for (std::int32_t i = 1; i <= view.SubControlCount(); ++i)
    if (auto* sub = vcast<MkDSUVCtrl>(view.SubControlAt(i)))
      if (MkVControl* found = search(*sub)) return found;
  return nullptr;
}
}  // namespace

MkVControl* MkDSUVCtrl::FindReferenceView(std::int32_t flag) {
  return UnitViewSearch(*this, [flag](MkDSUVCtrl& sub) { return sub.FindReferenceView(flag); });
}

MkVControl* MkDSUVCtrl::FindPictureView(std::int32_t flag) {
  return UnitViewSearch(*this, [flag](MkDSUVCtrl& sub) { return sub.FindPictureView(flag); });
}

MkVControl* MkDSUVCtrl::FindView30(std::int32_t flag) {
  return UnitViewSearch(*this, [flag](MkDSUVCtrl& sub) { return sub.FindView30(flag); });
}

MkVControl* MkDSUVCtrl::FindTextView(std::int32_t flag) {
  return UnitViewSearch(*this, [flag](MkDSUVCtrl& sub) { return sub.FindTextView(flag); });
}

void MkDSUVCtrl::BroadcastStyleChange(std::int32_t command, std::int16_t value) {
  for (std::int32_t i = 1; i <= SubControlCount(); ++i) {
    auto* sub = vcast<MkDSUVCtrl>(SubControlAt(i));
    if (!sub) continue;
    // Each unit view is told before those under it. The view the call starts from is not told
    // itself; its caller has to do that.
    sub->StyleChanged(command, value);
    sub->BroadcastStyleChange(command, value);
  }
}

// ---- what the clumps ask ------------------------------------------------------------------------

std::int32_t MkDSUVCtrl::ViewStatus() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor ? editor->GetStatus() : kStatusNormal;
}

std::int32_t MkDSUVCtrl::GetLayoutLimit() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor ? editor->GetLayoutLimit() : 0;
}

std::int32_t MkDSUVCtrl::OfferedWidth() const {
  // The cast is needed because UnitColumnWidth is not const; the width comes from the running
  // layout when there is one.
  return const_cast<MkDSUVCtrl*>(this)->UnitColumnWidth();
}

std::int32_t MkDSUVCtrl::PageAreaHeight() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor ? editor->PageArea().height : 0;
}

bool MkDSUVCtrl::ShowsTags() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  return editor && editor->ShowsTags();
}

bool MkDSUVCtrl::ShowsEmpties() const {
  MkEditMgrVCtrl* editor = GetEditManager();
  // Without an editor empty elements count as shown, whereas ShowsTags answers false in that case.
  return !editor || editor->ShowsEmpties();
}
