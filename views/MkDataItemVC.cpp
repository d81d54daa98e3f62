/*
 * Shows one document item either through a content view made for the item's data or through an
 * indicator kept in the item list. SetUpView and the select command run BuildContentView, which
 * chooses by item code and records a view through SetContentView. Layout, state changes, visits
 * and searches then go to the view if there is one, and in most cases fall back to the indicator.
 * The view pointer is read through View(), which answers null once the watched view is gone, so a
 * stale pointer is not followed. Questions about the surrounding element climb to the parent
 * controller.
 */
#include "views/MkDataItemVC.h"

#include <algorithm>

#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vsentinel.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkAdornClumpSIHolder.h"
#include "kit/core/vcontainer.h"
#include "views/MkClumpTags.h"
#include "foundation/files/MkFileRef.h"
#include "views/MkCompoundVC.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkTextVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFlowMember.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkDataItemVC, MkDSUVCtrl)

MkDataItemVC::MkDataItemVC(std::intptr_t id, std::intptr_t key, MkDataItem* item, vcontainer* container,
                           MkVControl* parent, MkVControl* owner) {
  // Init comes first because it sets the kind to kViewNotBuilt, which BuildContentView tests.
  // Virtual calls made in a constructor stop at this class, so a derived class's overrides do not
  // run from here.
  Init();
  SetUpView({id, key, item, container, parent, owner});
}

void MkDataItemVC::Init() {
  MkDSUVCtrl::Init();
  m_view = nullptr;
  m_viewLife = MkLifeWatch();
  m_viewKind = kViewNotBuilt;
}

void MkDataItemVC::Destroy() {
  DeleteItems();
  // The view was made for this controller's edit manager (a shorthand reference's names it as
  // owner): it goes with the controller, or it would outlive both its pane and its unit.
  if (MkVControl* view = View()) {
    // The pointer is cleared before DeleteSelf, so View() already answers null to anything that
    // calls back while the view is being deleted.
    SetContentView(m_viewKind, nullptr);
    view->DeleteSelf();
  }
  MkDSUVCtrl::Destroy();
}

void MkDataItemVC::SetUpView(const MkViewArgs& args) {
  // The id argument carries the manager's pointer as an integer; BuildContentView casts it back
  // the same way for the views it creates.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
  // The base version only is called here, because there is no view or indicator to tell yet. The
  // SetState at the end of this method hands the same state to whatever BuildContentView has made.
  MkVControl::SetState(args.parent ? args.parent->GetState() : MkClumpState::kShownInReference);
  SetContentView(m_viewKind, nullptr);
  BuildContentView();
  SetState(GetState());
}

MkDataItem* MkDataItemVC::GetItem() const {
  return vcast<MkDataItem>(GetModel());
}

MkDSUVCtrl* MkDataItemVC::ParentView() const {
  return vcast<MkDSUVCtrl>(GetParentControl());
}

MkAdornClumpSIHolder* MkDataItemVC::GetIndicator() const {
  // The numbers are tried in this order and the first holder found wins; a number with no item
  // gives null in the cast and the loop goes on.
  for (std::int32_t number : {MkClumpTag::kIndicatorEmpty, MkClumpTag::kIndicatorDummyEmpty,
                              MkClumpTag::kIndicatorUnsupported})
    if (auto* holder = dynamic_cast<MkAdornClumpSIHolder*>(ItemForNumber(number))) return holder;
  return nullptr;
}

// Select builds the view again, the two current-unit commands climb to the parent, and a removal
// goes to the edit manager with the item as its data. Everything else goes down, but just to
// compound, text and file reference views: a picture or shorthand view does not receive it.
void MkDataItemVC::Machine(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kSelectView:
      BuildContentView();
      return;
    case MkViewCmd::kMakeCurrentByIndicator:
    case MkViewCmd::kNewCurrentElsewhere:
      if (MkVControl* parent = GetParentControl()) parent->Machine(command);
      return;
    case MkViewCmd::kUnitRemoved:
      if (MkEditMgrVCtrl* editor = GetEditManager())
        editor->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(GetItem())));
      return;
    default:
      if (View() && (m_viewKind == kViewCompound || m_viewKind == kViewText || m_viewKind == kViewFileRef))
        View()->Machine(command);
      return;
  }
}

// Records the view without deleting the one before, so a caller that replaces a view must see to
// the old one itself. Pointer, watch and kind have to change together, as View() trusts the watch
// to say whether the pointer may be used.
void MkDataItemVC::SetContentView(std::int32_t kind, MkVControl* view) {
  // The comparison must come before the assignments; setting the same view and kind again leaves
  // the kept layout valid.
  if (view != m_view || kind != m_viewKind) InvalidateLayout();
  m_view = view;
  m_viewLife = view ? view->LifeToken().Watch() : MkLifeWatch();
  m_viewKind = kind;
}

void MkDataItemVC::RemoveOwned(MkVControl* control) {
  MkVControl::RemoveOwned(control);
  // Drops the pointer when the view leaves the owned controls by another way than Destroy. The
  // kind stays, but the Find methods still answer null because View() does.
  if (control == View()) SetContentView(m_viewKind, nullptr);
}

// Takes one marker out and makes sure the other is there. The removed item is handed to a local
// owner, since RemoveItem has taken it off the list.
void MkDataItemVC::SwapIndicator(std::int32_t drop, std::int32_t keep) {
  InvalidateLayout();
  if (vdialogItem* old = ItemForNumber(drop)) {
    RemoveItem(old);
    MkOwner<vdialogItem> gone(old);
  }
  // An indicator that is already there is kept, so building twice for the same marker does not add
  // a second one.
  if (ItemForNumber(keep)) return;
  AddItem(keep, MkMake<MkAdornClumpSIHolder>(GetId(), GetContainer(), this, nullptr, keep,
                                             MkHolderKind::kEditingView));
}

// A text code alone does not settle the kind: if the view is a MkCompoundVC the answer is 31,
// otherwise 11. The other codes ignore the view.
std::int32_t MkDataItemVC::ViewKindForCode(std::int32_t code, MkVControl* view) {
  switch (code) {
    case MkItemCode::kPicture: return kViewPicture;
    case MkItemCode::kText: return vcast<MkCompoundVC>(view) ? kViewCompound : kViewText;
    case MkItemCode::kInternalRef: return kViewShorthand;
    case MkItemCode::kFileRef: return kViewFileRef;
    default: return kViewNone;
  }
}

// May run many times for one item. Marker and unsupported codes end with an indicator and kind 0;
// other codes need data, and reuse a view the data already has for the same owner before making
// one. Without an item nothing changes, not even the kind.
void MkDataItemVC::BuildContentView() {
  MkDataItem* item = GetItem();
  if (!item) return;
  const std::int32_t code = item->GetItemCode();
  switch (code) {
    case MkItemCode::kMarkerOff:
      SwapIndicator(MkClumpTag::kIndicatorEmpty, MkClumpTag::kIndicatorDummyEmpty);
      m_viewKind = kViewNone;
      return;
    case MkItemCode::kMarkerOn:
      SwapIndicator(MkClumpTag::kIndicatorDummyEmpty, MkClumpTag::kIndicatorEmpty);
      m_viewKind = kViewNone;
      return;
    case MkItemCode::kUnsupportedFile:
      // The test for an existing item makes a repeated build harmless to the list and spares the
      // layout.
      if (!ItemForNumber(MkClumpTag::kIndicatorUnsupported)) {
        InvalidateLayout();
        AddItem(MkClumpTag::kIndicatorUnsupported,
                MkMake<MkAdornClumpSIHolder>(GetId(), GetContainer(), this, nullptr,
                                             MkClumpTag::kIndicatorUnsupported, MkHolderKind::kEditingView));
      }
      m_viewKind = kViewNone;
      return;
    default:
      break;
  }
  MkSharedData* data = item->GetData();
  if (!data) {
    m_viewKind = kViewNone;
    return;
  }
  // A reference's view is the edit manager's, as the reference finds it.
  MkVControl* owner = code == MkItemCode::kInternalRef || code == MkItemCode::kFileRef ? GetOwner() : this;
  if (MkVControl* existing = data->ClientWithOwner(owner)) {
    // The kind is worked out just when nothing has been built yet: 777 with a text item whose
    // existing view is compound becomes 31. Any kind set earlier is kept.
    if (m_viewKind == kViewNotBuilt) m_viewKind = ViewKindForCode(code, existing);
    SetContentView(m_viewKind, existing);
    return;
  }
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  MkVControl* made = nullptr;
  std::int32_t kind = kViewNone;
  switch (code) {
    case MkItemCode::kPicture:
      made = data->CreateView(id, GetKey(), GetContainer(), this);
      kind = kViewPicture;
      break;
    case MkItemCode::kText:
      made = data->CreateView(id, GetKey(), GetContainer(), this);
      kind = ViewKindForCode(code, made);
      break;
    case MkItemCode::kInternalRef:
      // If the data is not of the reference class, made stays null and the kind ends as kViewNone
      // below, whatever was put in kind here.
      if (auto* reference = vcast<MkSHRef>(data)) made = reference->CreateRefView(id, GetKey(), GetContainer(), this, GetOwner());
      kind = kViewShorthand;
      break;
    case MkItemCode::kFileRef:
      if (auto* reference = vcast<MkFileRef>(data)) made = reference->CreateRefView(id, GetKey(), GetContainer(), this, GetOwner());
      kind = kViewFileRef;
      break;
    default:
      break;
  }
  if (!made) {
    m_viewKind = kViewNone;
    return;
  }
  // True for pictures and text, whose views this controller owns under their kind number.
  // Reference views were given GetOwner() when they were created and are not added here.
  if (owner == this) {
    made->SetOwner(this);
    AddOwned(kind, made);
  }
  // The view gets its items first, then the edit manager if it is an edit control, and is recorded
  // last, so View() does not hand out a half-prepared view.
  made->CreateItems();
  if (auto* editor = GetEditManager())
    if (auto* edit = dynamic_cast<MkEditControl*>(made)) edit->SetEditManager(editor);
  SetContentView(kind, made);
}

vsize MkDataItemVC::PlaceItems(std::int32_t x, std::int32_t y) {
  if (View()) return View()->Layout(x, y);
  if (MkAdornClumpSIHolder* indicator = GetIndicator()) return indicator->PlaceAt(x, y);
  return {};
}

// A layout kept for this position is answered without placing anything. Otherwise the content is
// placed and its size stored, together with whether that size may be relied on later.
vsize MkDataItemVC::Layout(std::int32_t x, std::int32_t y) {
  if (ReuseLayout(x, y)) return GetSize();
  SettleMoves();
  const vsize size = PlaceItems(x, y);
  KeepLayout(x, y, size, ContentHoldsLayout());
  return size;
}

// The answer goes to KeepLayout. A text view speaks for itself; a view that is neither text nor a
// shorthand reference gives false.
bool MkDataItemVC::ContentHoldsLayout() const {
  MkVControl* view = View();
  if (!view) return true;  // an indicator's size follows the state, which lays it out anew
  if (auto* text = dynamic_cast<MkTextVCtrl*>(view)) return text->HoldsItsLayout();
  // A shorthand reference takes no room of its own: the text of its run shows it, and a toggle
  // of what it shows changes that text.
  auto* reference = dynamic_cast<MkSHRefVCtl*>(view);
  // One sub-control or a blank space is enough to make this false, because the reference then has
  // something of its own to lay out.
  return reference && reference->SubControlCount() == 0 && !reference->GetBlankSpace();
}

// Text is shifted by the distance, while an indicator has to be placed at its new absolute point:
// one at (10, 40) moved by (0, 15) is placed at (10, 55).
void MkDataItemVC::MoveOwnItems(std::int32_t dx, std::int32_t dy) {
  if (auto* text = dynamic_cast<MkTextVCtrl*>(View())) {
    text->MoveLaidOut(dx, dy);
  } else if (MkAdornClumpSIHolder* indicator = GetIndicator()) {
    const vpoint at = indicator->GetPosition();
    indicator->PlaceAt(at.x + dx, at.y + dy);
  }
}

void MkDataItemVC::ApplyHook(std::int32_t height) {
  SettleMoves();
  if (View()) {
    View()->ApplyToTree(height);
  } else if (MkAdornClumpSIHolder* indicator = GetIndicator()) {
    indicator->PlaceInView(height);
  }
}

void MkDataItemVC::BeforeVisit() {
  if (View()) {
    View()->VisitTree();
  } else if (MkAdornClumpSIHolder* indicator = GetIndicator()) {
    indicator->PlaceInPagedView();
  }
}

// Item numbers start at 1, and items that are not clumps are passed over. The controller's own
// state is set before the view's tree is told.
bool MkDataItemVC::SetState(std::int16_t state) {
  InvalidateLayout();
  for (std::int32_t i = 1; i <= ItemCount(); ++i)
    if (auto* clump = dynamic_cast<MkVClump*>(ItemAt(i))) clump->SetDisplayState(state);
  MkVControl::SetState(state);
  if (View()) View()->SetStateTree(state);
  return true;
}

// Differs from SetState in that the controller's state does not change: the present one is pushed
// again to the clumps, and the view reapplies its own.
bool MkDataItemVC::ReapplyState() {
  InvalidateLayout();
  for (std::int32_t i = 1; i <= ItemCount(); ++i)
    if (auto* clump = dynamic_cast<MkVClump*>(ItemAt(i))) clump->SetDisplayState(GetState());
  if (View()) View()->ReapplyStateTree();
  return true;
}

// A negative y means nothing shown has been found so far. With -1 from the base, an indicator at
// 120 gives 120, and a text at 80 then wins with 80. Text counts only with a laid height above
// zero, an indicator only when its display state is shown.
vpoint MkDataItemVC::TopOfShownItems() {
  SettleMoves();
  vpoint best = MkDSUVCtrl::TopOfShownItems();
  if (auto* indicator = GetIndicator(); indicator && indicator->GetDisplayState() == MkClumpState::kShown) {
    const vpoint at = indicator->GetPosition();
    if (best.y < 0 || at.y < best.y) best = at;
  }
  if (auto* text = vcast<MkTextVCtrl>(View()); text && text->GetLaidSize().height > 0) {
    const vpoint at = text->GetPosition();
    if (best.y < 0 || at.y < best.y) best = at;
  }
  return best;
}

std::int32_t MkDataItemVC::FindTopAt(std::int32_t y) {
  SettleMoves();
  if (auto* view = vcast<MkDSUVCtrl>(View())) return view->FindTopAt(y);
  // A text or picture view answers the page-break search itself.
  if (MkVControl* view = View())
    if (std::int32_t top = view->ControlHookC(1, y, 0)) return top;
  return MkDSUVCtrl::FindTopAt(y);
}

// This and the next methods ask the parent. With no parent, column width and ShowsEmpties use the
// base class's answer, while the others give a none value or a null style.
std::int32_t MkDataItemVC::UnitColumnWidth() {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->UnitColumnWidth() : MkDSUVCtrl::UnitColumnWidth();
}

std::int32_t MkDataItemVC::GetContentType() {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->GetContentType() : kNoContentType;
}

std::int32_t MkDataItemVC::GetDefinitionElementId() {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->GetDefinitionElementId() : kNoContentType;
}

std::int32_t MkDataItemVC::GetNamedElementId() {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->GetNamedElementId() : kNoContentType;
}

MkStyle* MkDataItemVC::StyleFor(bool useNamed) {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->StyleFor(useNamed) : nullptr;
}

std::int32_t MkDataItemVC::ElementKindId() {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->ElementKindId() : kMkNone;
}

bool MkDataItemVC::ShowsEmpties() const {
  MkDSUVCtrl* parent = ParentView();
  return parent ? parent->ShowsEmpties() : MkDSUVCtrl::ShowsEmpties();
}

// With the flag, a view that is no flow member still answers as itself.
MkVControl* MkDataItemVC::AnswerView(std::int32_t flag) const {
  if (!flag) return View();
  auto* member = dynamic_cast<MkFlowMember*>(View());
  return member ? member->FlowLeader() : View();
}

MkVControl* MkDataItemVC::FindReferenceView(std::int32_t flag) {
  // BuildContentView does not produce kind 39; as the field is private, it can come only through
  // SetContentView.
  const bool reference =
      m_viewKind == kViewFileRef || m_viewKind == kViewShorthand || m_viewKind == kViewReference39;
  return reference ? AnswerView(flag) : nullptr;
}

MkVControl* MkDataItemVC::FindPictureView(std::int32_t) {
  return m_viewKind == kViewPicture ? View() : nullptr;
}

MkVControl* MkDataItemVC::FindView30(std::int32_t) {
  return m_viewKind == kView30 ? View() : nullptr;
}

MkVControl* MkDataItemVC::FindTextView(std::int32_t flag) {
  return m_viewKind == kViewText || m_viewKind == kViewCompound ? AnswerView(flag) : nullptr;
}

MkVControl* MkDataItemVC::EditControlFor(std::int32_t) {
  MkVControl* view = View();
  // The cast is just a test; the caller gets the plain control pointer.
  return dynamic_cast<MkEditControl*>(view) ? view : nullptr;
}

// The two class tests are independent, and a view of neither class is not told of the change.
void MkDataItemVC::BroadcastStyleChange(std::int32_t command, std::int16_t value) {
  if (auto* view = vcast<MkDSUVCtrl>(View())) view->StyleChanged(command, value);
  if (auto* item = vcast<MkEditGenVCtrl>(View())) item->StyleChanged(command, value);
}
