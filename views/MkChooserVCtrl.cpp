/*
 * Runs the chooser as a go-between: it makes two markers and a key receiver, points them at the
 * current definition, and passes commands on to the edit manager or the base class. Layout first
 * gives the clumps their positions; ApplyHook, or BeforeVisit and AfterVisit for pages, then puts
 * them in the view. The unit view it is placed in supplies the model, the column width and the
 * key, and may end before the chooser does, so it is reached through GetView.
 */
#include "views/MkChooserVCtrl.h"

#include <algorithm>
#include <utility>

#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "views/MkAdornMarker.h"
#include "views/MkClumpTags.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkMarker.h"
#include "views/MkUnitViewCommands.h"
#include "views/MkUserTalker.h"
#include "views/base/MkApplicationPort.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkChooserVCtrl, MkEditGenVCtrl)

MkChooserVCtrl::MkChooserVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
                               MkVControl* parent)
    : MkEditGenVCtrl(id, key, model, container, parent, nullptr, kKind) {
  // A virtual call in a constructor runs this class's version, even when a derived object is being
  // built.
  MakeClumps();
}

void MkChooserVCtrl::Init() {
  MkEditGenVCtrl::Init();
  m_definition = nullptr;
  m_view = nullptr;
  m_viewLife = MkLifeWatch();
  m_printing = 0;
}

void MkChooserVCtrl::Destroy() {
  // Both links are cut before the base takes the control down, so neither the application nor the
  // unit view goes on pointing to it.
  if (auto* application = MkApplicationPort::Installed()) application->ClearCommandTarget(this);
  LeaveView();
  MkEditGenVCtrl::Destroy();
}

// The clumps are looked up by number at each use and not kept in fields. A missing one comes back
// as null, so callers have to test the result.
MkMarker* MkChooserVCtrl::GetOpeningMarker() const {
  return dynamic_cast<MkMarker*>(ItemForNumber(MkClumpTag::kChooserOpening));
}

MkMarker* MkChooserVCtrl::GetClosingMarker() const {
  return dynamic_cast<MkMarker*>(ItemForNumber(MkClumpTag::kChooserClosing));
}

MkUserTalker* MkChooserVCtrl::GetTalker() const {
  return dynamic_cast<MkUserTalker*>(ItemForNumber(MkClumpTag::kChooserTalker));
}

void MkChooserVCtrl::MakeClumps() {
  // Without a view there is no pane to show the clumps in.
  vcontainer* container = GetContainer();
  if (!container) return;
  // A clump made here is not given m_definition, even if one is set already; it gets its subject
  // from the next SetDefinition.
  if (!GetOpeningMarker())
    AddItem(MkClumpTag::kChooserOpening,
            MkMake<MkMarker>(GetId(), container, this, nullptr, MkClumpTag::kChooserOpening));
  if (!GetClosingMarker())
    AddItem(MkClumpTag::kChooserClosing,
            MkMake<MkMarker>(GetId(), container, this, nullptr, MkClumpTag::kChooserClosing));
  if (!GetTalker()) AddItem(MkClumpTag::kChooserTalker, MkMake<MkUserTalker>(GetId(), container, this, nullptr));
}

void MkChooserVCtrl::Machine(std::int32_t command) {
  // May be null. Commands meant for the edit manager are then dropped, except in the default
  // branch, where the base takes them.
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkEditCmd::kTakeFocus:
      if (auto* application = MkApplicationPort::Installed()) application->SetCommandTarget(this);
      if (editor) editor->Machine(MkEditCmd::kChooserFocused);
      return;
    case MkViewCmd::kChooserFocused:
      if (auto* application = MkApplicationPort::Installed()) application->SetCommandTarget(this);
      if (editor) editor->Machine(MkEditCmd::kChooserFocused);
      return;
    case MkCmd::kDialogActivated:
      // Without a definition the clumps are hidden, so the key receiver must not take the focus.
      if (MkUserTalker* talker = GetTalker(); talker && m_definition) talker->TakeFocus();
      return;
    case MkEditCmd::kFocusRefreshed:
      BringIntoView();
      return;
    case MkEditCmd::kPrintBegin:
      // Kept only to answer IsPrinting for the clumps.
      m_printing = 1;
      return;
    case MkEditCmd::kPrintEnd:
      m_printing = 0;
      return;
    case MkEditCmd::kBeforeInsert:
    case MkEditCmd::kFocusLeaving:
      // Both commands end here; neither the edit manager nor the base gets to see them.
      return;
    case MkViewCmd::kUndo:
      // The key receiver's Undo takes the road of the kit's, which is the edit manager's too.
      if (editor) editor->OfferKitCommand(MkEditCmd::kUndo);
      return;
    default:
      if (editor && MkEditMgrVCtrl::TakesFromView(command))
        editor->Machine(command);
      else
        MkEditGenVCtrl::Machine(command);
      return;
  }
}

// Only the default branch hands the data on. In the other cases it is not used and goes when the
// call ends.
void MkChooserVCtrl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  MkEditMgrVCtrl* editor = GetEditManager();
  switch (command) {
    case MkCmd::kTextUndo:
      if (editor) editor->OfferKitCommand(MkEditCmd::kUndo);
      return;
    case MkCmd::kTextPaste:
      if (editor) editor->OfferKitCommand(MkEditCmd::kPaste);
      return;
    case MkCmd::kTextSelectAll:
      return;  // no text to act on
    default:
      MkEditGenVCtrl::Machine(command, std::move(data));
      return;
  }
}

MkDataDSU* MkChooserVCtrl::OwnerModel() const {
  MkVControl* view = GetView();
  // Null both when the chooser is in no view and when the view's model is of another type.
  return view ? vcast<MkDataDSU>(view->GetModel()) : nullptr;
}

void MkChooserVCtrl::SetDefinition(MkEddData* definition) {
  m_definition = definition;
  if (MkMarker* opening = GetOpeningMarker()) opening->SetSubject(definition);
  if (MkMarker* closing = GetClosingMarker()) closing->SetSubject(definition);
  if (MkUserTalker* talker = GetTalker()) talker->SetSubject(definition);
  // Changing from one definition to another keeps the chooser in its view; only null takes it out.
  if (!definition) LeaveView();
}

void MkChooserVCtrl::RefreshLists() {
  // The names are all the chooser lists; the key receiver shows none.
  RefreshMarkers();
}

void MkChooserVCtrl::RefreshMarkers() {
  if (MkMarker* opening = GetOpeningMarker()) opening->UpdateText();
  if (MkMarker* closing = GetClosingMarker()) closing->UpdateText();
}

// The pointer and its watch must change together: GetView trusts m_view only while the watch says
// the view lives. The pointer is not cleared when the view ends, so reading m_view directly could
// reach a deleted object.
void MkChooserVCtrl::PlaceIn(MkVControl* view) {
  m_view = view;
  m_viewLife = view ? view->LifeToken().Watch() : MkLifeWatch();
}

void MkChooserVCtrl::LeaveView() {
  MkVControl* view = GetView();
  // The unit view is told to detach only if this chooser is the control it holds. If it holds
  // another one, or the view is gone, only the chooser's own record is cleared and the other
  // control stays attached.
  if (auto* unitView = vcast<MkDSUVCtrl>(view); unitView && unitView->GetAttachedControl() == this) {
    unitView->DetachControl();  // which lets go of this chooser
    return;
  }
  PlaceIn(nullptr);
}

// At x 10, a marker of 60 by 14 puts the key receiver at x 70; if that is 20 by 16, the header is
// 80 by 16. If either clump is missing, nothing is placed and the size is empty.
vsize MkChooserVCtrl::LayoutHeader(std::int32_t x, std::int32_t y) {
  MkMarker* opening = GetOpeningMarker();
  MkUserTalker* talker = GetTalker();
  if (!opening || !talker) return {};
  const vsize marker = opening->PlaceAt(x, y);
  const vsize keys = talker->PlaceAt(x + marker.width, y);
  return {marker.width + keys.width, std::max(marker.height, keys.height)};
}

vsize MkChooserVCtrl::LayoutTrailer(std::int32_t x, std::int32_t y) {
  MkMarker* closing = GetClosingMarker();
  return closing ? closing->PlaceAt(x, y) : vsize{};
}

void MkChooserVCtrl::ApplyHook(std::int32_t height) {
  if (MkMarker* opening = GetOpeningMarker()) opening->PlaceInView(height);
  if (MkUserTalker* talker = GetTalker()) talker->PlaceInView(height);
  if (MkMarker* closing = GetClosingMarker()) closing->PlaceInView(height);
}

// The header's clumps are placed here and the closing marker in AfterVisit, so it comes after
// whatever is placed between the two calls.
void MkChooserVCtrl::BeforeVisit() {
  if (MkMarker* opening = GetOpeningMarker()) opening->PlaceInPagedView();
  if (MkUserTalker* talker = GetTalker()) talker->PlaceInPagedView();
}

void MkChooserVCtrl::AfterVisit() {
  if (MkMarker* closing = GetClosingMarker()) closing->PlaceInPagedView();
}

std::int32_t MkChooserVCtrl::OffPageTop() const {
  const MkVClump* clump = nullptr;
  if (auto* host = vcast<MkDSUVCtrl>(GetView())) clump = host->GetStartMarker();
  if (!clump) clump = GetTalker();
  // Empty bounds together with a real size mean the clump takes room but is not on the shown page.
  // One of 80 by 16 at y 900 with empty bounds answers 900; with bounds set, or a size of 0 by 0,
  // the answer is -1.
  if (!clump || clump->GetBounds() != vrect{}) return -1;
  const vsize size = clump->GetSize();
  return size.width > 0 || size.height > 0 ? clump->GetPosition().y : -1;
}

std::int32_t MkChooserVCtrl::BringIntoView() {
  if (auto* host = vcast<MkDSUVCtrl>(GetView())) {
    const auto shown = host->StartMarkerShown();
    // The first part says whether the host's marker settled the matter, the second is the answer
    // to return. Otherwise the key receiver is tried, and having none counts as shown.
    if (shown.first) return shown.second;
  }
  MkUserTalker* talker = GetTalker();
  return talker ? (talker->ScrollIntoView() ? 1 : 0) : 1;
}

std::int32_t MkChooserVCtrl::ViewStatus() const {
  return GetEditManager() ? GetEditManager()->GetStatus() : kStatusNormal;
}

std::int32_t MkChooserVCtrl::GetLayoutLimit() const {
  return GetEditManager() ? GetEditManager()->GetLayoutLimit() : 0;
}

// Outside a unit view the default width applies, so the clumps can be measured before the chooser
// is placed.
std::int32_t MkChooserVCtrl::OfferedWidth() const {
  auto* host = vcast<MkDSUVCtrl>(GetView());
  return host ? host->UnitColumnWidth() : kDefaultWidth;
}

bool MkChooserVCtrl::ShowsAliases() const {
  return GetEditManager() && GetEditManager()->ShowsAliases();
}

// The answer changes as PlaceIn and LeaveView move the chooser, so it is no lasting identity to
// store.
std::intptr_t MkChooserVCtrl::GetKey() const {
  MkVControl* view = GetView();
  return view ? view->GetKey() : MkVControl::GetKey();
}
