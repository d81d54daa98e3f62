/*
 * Keeps a control in two structures at once: the tree of parent and sub-controls, which building,
 * layout and state changes walk, and the owner's list, which MachineToOwned and DeleteSelf follow.
 * Attach sets only the pointers to parent and owner, so both lists are filled by separate calls.
 * The lists are made at their first use, and a null list counts as empty. Operations on the tree
 * recurse through EachSubControl, while the teardown methods use loops that allow for entries
 * leaving as they run.
 */
#include "foundation/base/MkVControl.h"

#include <algorithm>
#include <utility>

#include "foundation/base/MkData.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkVControl, MkManager)

namespace {

// The sub-control walks go by position rather than the list's cursor, so a
// handler that walks the same list meanwhile cannot move this walk; like the
// cursor walk, they stop at a null entry. `subs` is the control's own field,
// read afresh at each step.
template <class Body>
void EachSubControl(const MkOwner<MkListExt, MkEnd::WithObjects>& subs, Body body) {
  // Testing `subs` at each step ends the walk when a handler drops the whole list. Removing the
  // current entry shifts the later ones down: with A, B and C, if A leaves during its own turn, B
  // becomes position 1 and the walk goes on with C at 2.
  for (std::int32_t at = 1; subs; ++at) {
    auto* sub = static_cast<MkVControl*>(subs->At(at));
    if (!sub) break;
    body(sub);
  }
}

}  // namespace

MkVControl::MkVControl(MkManager* id, std::intptr_t key, MkSharedData* model,
                       vcontainer* container, MkVControl* parent, MkVControl* owner,
                       std::int32_t kind) {
  // Init comes before Attach because it resets the same fields that Attach fills. The qualified
  // name says which Init runs: inside this constructor an override in a subclass cannot be
  // reached.
  MkVControl::Init();
  Attach(id, key, model, container, parent, owner, kind);
}

MkVControl::MkVControl(MkSharedData* model, std::int32_t kind) {
  MkVControl::Init();
  Attach(nullptr, 0, model, nullptr, nullptr, nullptr, kind);
}

MkVControl::MkVControl(MkSharedData* model, MkVControl* parent, std::int32_t kind) {
  MkVControl::Init();
  Attach(nullptr, 0, model, nullptr, parent, nullptr, kind);
}

// Meant for a control that is not attached: the model pointer is dropped without RemoveClient, so
// an attached control would stay on its model's client list.
void MkVControl::Init() {
  MkManager::Init();
  m_owner = nullptr;
  m_parent = nullptr;
  m_subControls = nullptr;
  m_owned = nullptr;
  m_items = nullptr;
  m_model = nullptr;
  m_key = 0;
  m_extra = 0;
  m_status = kStatusLive;
  m_state = kStateShown;
}

void MkVControl::Destroy() {
  // Leave the lists that hold this control, so none of them keeps a freed
  // pointer. Done directly: a subclass may make its own detaching a no-op.
  if (m_parent) m_parent->RemoveSubControl(this);
  // Cleared only after the call, since RemoveSubControl asserts that a listed control still names
  // it as its parent.
  m_parent = nullptr;
  if (m_owner) m_owner->RemoveOwned(this);
  m_owner = nullptr;

  // The owned controls outlive this one and must not reach back to it. Done
  // before the sub-controls go, while every control listed is still alive.
  if (MkOwner<MkIList> owned = std::move(m_owned)) {
    // The list now belongs to this block, so OwnedCount already answers 0. At the end of the block
    // the entries go and the controls stay.
    for (std::int32_t i = 1; i <= owned->Count(); ++i) {
      auto* control = static_cast<MkVControl*>(owned->ObjectAt(i));
      // An entry may have been given another owner through SetOwner; that link is left alone.
      if (control && control->m_owner == this) control->m_owner = nullptr;
    }
  }
  m_subControls.reset();
  if (m_model) m_model->RemoveClient(this);
  m_model = nullptr;
  // The list does not own its items, so they must be deleted before it is reset.
  if (m_items) {
    DeleteItems();
    m_items.reset();
  }
  MkManager::Destroy();
}

void MkVControl::Attach(MkManager* id, std::intptr_t key, MkSharedData* model,
                        vcontainer* container, MkVControl* parent, MkVControl* owner,
                        std::int32_t kind) {
  SetIdentity(id, container, nullptr);
  m_parent = parent;
  m_owner = owner;
  m_key = key;
  m_subControls = nullptr;
  m_owned = nullptr;
  m_items = nullptr;
  m_extra = 0;
  // A model left behind would keep calling a control that is gone.
  if (m_model && m_model != model) m_model->RemoveClient(this);
  m_model = model;
  // `kind` goes to the model only; the control keeps no copy of it.
  if (m_model) m_model->AddClient(kind, this);
  m_status = kStatusLive;
  m_state = kStateShown;
}

MkListExt* MkVControl::SubControlList() {
  if (!m_subControls) m_subControls = MkMake<MkListExt, MkEnd::WithObjects>();
  return m_subControls.get();
}

MkIList* MkVControl::OwnedList() {
  if (!m_owned) m_owned = MkMake<MkIList>();
  return m_owned.get();
}

MkIList* MkVControl::ItemList() {
  if (!m_items) m_items = MkMake<MkIList>();
  return m_items.get();
}

// Adds the list entry only. The control's own owner pointer is set through Attach or SetOwner.
void MkVControl::AddOwned(std::int32_t kind, MkVControl* control) {
  OwnedList()->AppendNumberObject(kind, control);
}

MkVControl* MkVControl::OwnedAt(std::int32_t position) const {
  return m_owned ? static_cast<MkVControl*>(m_owned->ObjectAt(position)) : nullptr;
}

void MkVControl::InsertOwned(std::int32_t position, std::int32_t kind, MkVControl* control) {
  OwnedList()->InsertNumberObjectAt(position, kind, control);
}

void MkVControl::InsertSubControl(std::int32_t position, MkVControl* control) {
  SubControlList()->InsertAtChecked(position, control);
}

// The entry does not set the control's parent, yet RemoveSubControl asserts that a listed control
// names this one, so the caller must see to both.
void MkVControl::AppendSubControl(MkVControl* control) { SubControlList()->Append(control); }

void MkVControl::AppendItemEntry(MkOwner<MkItem> entry) {
  if (entry) ItemList()->Append(entry.release());
}

void MkVControl::AddItem(std::int32_t number, MkOwner<vdialogItem> item) {
  // The list holds a plain pointer, so ownership is released here and DeleteItems later deletes
  // the item.
  ItemList()->AppendNumberObject(number, item.release());
}

void MkVControl::ModelDeleted(MkSharedData* model) {
  (void)model;
  // The model has already taken this control off its list.
  m_model = nullptr;
  // With the model pointer already null, a later Destroy will not call RemoveClient on the model
  // that is going away. A control that is not on the heap is detached but not deleted.
  DetachFromParentControl();
  DetachFromOwner();
  if (IsOnHeap()) delete this;
}

vsize MkVControl::PlaceItems(std::int32_t x, std::int32_t y) {
  for (std::int32_t i = 1; i <= ItemCount(); ++i) {
    vdialogItem* item = ItemAt(i);
    if (!item) continue;
    vrect bounds = item->GetBounds();
    if (bounds.x == x && bounds.y == y) continue;
    bounds.x = x;
    bounds.y = y;
    item->SetBounds(bounds);
  }
  // An empty size makes Layout start the first sub-control at the same y as these items.
  return {0, 0};
}

void MkVControl::Relayout() {
  // Only the top control lays out, so a call at any depth redoes the whole tree.
  if (m_parent) {
    m_parent->Relayout();
    return;
  }
  // The tree starts 20 in from the left and top, and 20 is added to its size. A tree of 300 by 100
  // needs 320 by 120; a container of 400 by 90 then becomes 400 by 120, since it may grow here but
  // not shrink.
  vsize size = Layout(20, 20);
  std::int32_t width = size.width + 20;
  std::int32_t height = size.height + 20;
  vcontainer* container = GetContainer();
  if (container) {
    vrect bounds = container->GetBounds();
    width = std::max(width, bounds.width);
    height = std::max(height, bounds.height);
    container->SetBounds({bounds.x, bounds.y, width, height});
  }
  // The hooks get the final height, which is the container's when there is one, so this follows
  // SetBounds. Invalidate comes last, after the hooks have made their changes.
  ApplyToTree(height);
  if (container) container->Invalidate();
}

std::int32_t MkVControl::ControlHookC(std::intptr_t first, std::intptr_t second,
                                      std::intptr_t third) {
  (void)first;
  (void)second;
  (void)third;
  return 0;
}

void MkVControl::Build() {
  ItemList();
  // The test is the count, not a flag: a control whose CreateItems adds nothing is asked again at
  // the next Build.
  if (ItemCount() == 0) CreateItems();
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->Build(); });
}

void MkVControl::BuildChildViews(std::intptr_t argument) {
  auto* node = vcast<MkData>(m_model);
  if (!node) return;
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  for (std::int32_t i = 1; i <= node->ChildCount(); ++i) {
    MkData* child = node->ChildAt(i);
    if (!child) continue;
    // A child without a view is passed over. Views from an earlier call are not looked for, so
    // calling this twice appends a second set.
    if (MkVControl* view = child->CreateView(id, argument, GetContainer(), this))
      AppendSubControl(view);
  }
}

std::int32_t MkVControl::OwnedCount() const { return m_owned ? m_owned->Count() : 0; }

std::int32_t MkVControl::SubControlCount() const {
  return m_subControls ? m_subControls->Count() : 0;
}

vsize MkVControl::SubControlsSize() {
  vsize total;
  EachSubControl(m_subControls, [&](MkVControl* sub) {
    vsize size = sub->GetSize();
    total.width = std::max(total.width, size.width);
    total.height += size.height;
  });
  return total;
}

std::pair<std::int16_t, std::int16_t> MkVControl::DefaultLimits2(std::intptr_t word) {
  (void)word;
  return {1, kMkUnset};
}

std::pair<std::int16_t, std::int16_t> MkVControl::DefaultLimits() { return {1, kMkUnset}; }

void MkVControl::RequestLayout() {
  // The request stops at the first control whose status is not live, so SetStatus can hold back a
  // whole branch.
  if (m_status == kStatusLive && m_parent) m_parent->RequestLayout();
}

vsize MkVControl::GetSize() {
  vsize size = SubControlsSize();
  // Sub-controls of 80 by 30 and 120 by 20 with one item of 100 by 15 give 120 by 65.
  for (std::int32_t i = 1; i <= ItemCount(); ++i) {
    vdialogItem* item = ItemAt(i);
    if (!item) continue;
    size.width = std::max(size.width, item->GetBounds().width);
    size.height += item->GetBounds().height;
  }
  return size;
}

MkVControl* MkVControl::SubControlAt(std::int32_t position) const {
  return m_subControls ? static_cast<MkVControl*>(m_subControls->At(position)) : nullptr;
}

vcontainer* MkVControl::GetContainer() const { return static_cast<vcontainer*>(GetContextWord()); }

vdialogItem* MkVControl::ItemForNumber(std::int32_t number) const {
  return m_items ? vcast<vdialogItem>(m_items->ObjectForNumber(number)) : nullptr;
}

vdialogItem* MkVControl::ItemAt(std::int32_t position) const {
  // An entry that is not a kit item still takes up a position but answers null, so loops up to
  // ItemCount must skip nulls.
  return m_items ? vcast<vdialogItem>(m_items->ObjectAt(position)) : nullptr;
}

std::int32_t MkVControl::ItemCount() const { return m_items ? m_items->Count() : 0; }

std::int32_t MkVControl::PositionOfItemNumber(std::int32_t number) const {
  return m_items ? m_items->PositionOfNumber(number) : 0;
}

bool MkVControl::IsInActiveWindow() const {
  vcontainer* container = GetContainer();
  return container && container->IsInFocusWindow();
}

void MkVControl::MachineToOwned(std::int32_t command) {
  const std::int32_t count = OwnedCount();
  for (std::int32_t i = 1; i <= count; ++i) {
    // Tested at each step because a handler may end the list. Controls appended meanwhile lie
    // beyond the count taken above and do not get this command.
    if (!m_owned) break;
    if (auto* control = static_cast<MkVControl*>(m_owned->ObjectAt(i))) control->Machine(command);
  }
}

void MkVControl::DeleteTree(bool withItems) {
  // Each sub-control leaves this list as it goes, so take the last each time.
  while (m_subControls && m_subControls->Count() > 0) {
    auto* sub = static_cast<MkVControl*>(m_subControls->Last());
    if (!sub) {
      m_subControls->RemoveLast();
      continue;
    }
    // After the call `sub` may be freed, so the count tells whether it left. An unchanged count
    // means it is still listed, as with a control that is not on the heap, which the base
    // DeleteTree does not delete.
    std::int32_t before = m_subControls->Count();
    sub->DeleteTree(withItems);
    // A subclass that stays on the list is taken off so the loop ends.
    if (m_subControls && m_subControls->Count() == before) m_subControls->Remove(sub);
  }
  m_subControls.reset();  // empty by now
  if (withItems) DeleteItems();
  if (IsOnHeap()) delete this;
}

vsize MkVControl::Layout(std::int32_t x, std::int32_t y) {
  vsize header = LayoutHeader(x, y);
  vsize size{std::max(header.width, 0), header.height};
  // With y 20, a header 10 high and sub-controls 30 and 40 high, these are placed at 30 and 60 and
  // the trailer at 100. The height is then 80 plus the trailer's.
  std::int32_t top = y + header.height;
  EachSubControl(m_subControls, [&](MkVControl* sub) {
    vsize placed = sub->Layout(x, top);
    top += placed.height;
    size.height += placed.height;
    size.width = std::max(size.width, placed.width);
  });
  vsize trailer = LayoutTrailer(x, top);
  size.height += trailer.height;
  size.width = std::max(size.width, trailer.width);
  return size;
}

void MkVControl::BuildChildViewsToDepth(std::intptr_t argument, std::int32_t depth) {
  if (depth == 0 || depth < -1) return;
  BuildChildViews(argument);
  if (depth == 1) return;
  // -1 is handed on unchanged, so that recursion ends only where there are no more sub-controls. A
  // depth of 3 becomes 2 and then 1, which makes three levels.
  const std::int32_t below = depth == -1 ? -1 : depth - 1;
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->BuildChildViewsToDepth(argument, below); });
}

void MkVControl::MachineToTree(std::int32_t command) {
  // The handler must leave this control alive, because its sub-controls are walked afterwards.
  Machine(command);
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->MachineToTree(command); });
}

void MkVControl::ApplyToTree(std::int32_t argument) {
  ApplyHook(argument);
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->ApplyToTree(argument); });
}

void MkVControl::VisitTree() {
  BeforeVisit();
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->VisitTree(); });
  AfterVisit();
}

void MkVControl::ReapplyStateTree() {
  // Sets the state it already has, so that a subclass's SetState can repeat its effects; the base
  // version changes nothing here.
  SetState(m_state);
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->ReapplyStateTree(); });
}

void MkVControl::SetStateTree(std::int16_t state) {
  SetState(state);
  EachSubControl(m_subControls, [&](MkVControl* sub) { sub->SetStateTree(state); });
}

void MkVControl::DetachFromOwner() {
  if (!m_owner) return;
  m_owner->RemoveOwned(this);
  m_owner = nullptr;
}

void MkVControl::DetachFromParentControl() {
  if (!m_parent) return;
  m_parent->RemoveSubControl(this);
  m_parent = nullptr;
}

vsize MkVControl::LayoutTrailer(std::int32_t x, std::int32_t y) {
  (void)x;
  (void)y;
  return {0, 0};
}

vsize MkVControl::LayoutHeader(std::int32_t x, std::int32_t y) { return PlaceItems(x, y); }

void MkVControl::DeleteSelf() {
  const std::int32_t count = OwnedCount();
  for (std::int32_t i = 0; i < count && m_owned && m_owned->Count() > 0; ++i) {
    auto* control = static_cast<MkVControl*>(m_owned->ObjectAt(1));
    // The entry goes before the control does, so the control's own RemoveOwned finds nothing to
    // remove and cannot shift the list under this loop.
    m_owned->DestroyEntryAt(1);
    if (control) control->DeleteSelf();
  }
  // The sub-controls go after this one; none of them may reach back to it as its owner.
  VAREK_ASSERT(OwnedCount() == 0);
  EachSubControl(m_subControls, [&](MkVControl* sub) { VAREK_ASSERT(sub->m_owner != this); });
  DetachFromParentControl();
  DetachFromOwner();
  if (IsOnHeap()) delete this;
}

void MkVControl::DeleteItems() {
  vcontainer* container = GetContainer();
  while (m_items && m_items->Count() > 0) {
    vinstance* object = m_items->ObjectAt(1);
    // The entry goes first, then the container lets go of the item, and the deletion comes last,
    // so neither is left with a freed pointer. An object that is not a kit item skips the
    // container but is still deleted.
    m_items->DestroyEntryAt(1);
    auto* item = vcast<vdialogItem>(object);
    if (item && container) container->RemoveItem(item);
    delete object;
  }
}

void MkVControl::RemoveOwned(MkVControl* control) {
  // A control may be listed here before it names this one as its owner.
  if (m_owned) m_owned->RemoveObject(control);
}

void MkVControl::RemoveSubControl(MkVControl* control) {
  if (!m_subControls) return;
  // The removal stands outside the assertion so that it still happens where assertions are
  // compiled out.
  [[maybe_unused]] const bool held = m_subControls->Remove(control) != 0;
  VAREK_ASSERT(!held || !control || control->m_parent == this);
}

bool MkVControl::RemoveItem(vdialogItem* item) {
  bool found = m_items && m_items->RemoveObject(item) != 0;
  vcontainer* container = GetContainer();
  // The container drops the item even when it was not on the list; the answer speaks for the list
  // alone.
  if (item && container) container->RemoveItem(item);
  return found;
}

void MkVControl::RemoveOwnedAlt(MkVControl* control) { RemoveOwned(control); }

void MkVControl::BeforeVisit() { VisitHook(); }

bool MkVControl::SetState(std::int16_t state) {
  m_state = state;
  return true;
}

void MkVControl::PrependItem(std::int32_t number, MkOwner<vdialogItem> item) {
  // Items already listed move up one position, so positions kept from before no longer match,
  // while numbers do.
  ItemList()->PrependNumberObject(number, item.release());
}
