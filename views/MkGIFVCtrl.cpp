/*
 * Connects a picture's data to the single item that displays it. Setup attaches the control and
 * makes the item; layout, page-break and placement calls are then forwarded to that item, and
 * without one they do nothing or answer an empty size or 0. In the other direction, the item's
 * questions about status, limits and width are passed to this control's owner, with fixed answers
 * when the owner is no clump host.
 */
#include "views/MkGIFVCtrl.h"

#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkGIFData.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkClumpTags.h"
#include "views/MkEditCommands.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkGIFVCtrl, MkEditGenVCtrl)

MkGIFVCtrl::MkGIFVCtrl(std::intptr_t id, std::intptr_t argument, MkGIFData* data, vcontainer* container,
                       MkVControl* parent) {
  Init();
  SetUpView({id, argument, data, container, parent, nullptr});
}

void MkGIFVCtrl::Init() {
  MkEditGenVCtrl::Init();
  m_item = nullptr;
}

void MkGIFVCtrl::Destroy() {
  // The pointer only borrows from the item list, so it is cleared before the base teardown, after
  // which it could dangle.
  m_item = nullptr;
  MkEditGenVCtrl::Destroy();
}

void MkGIFVCtrl::SetUpView(const MkViewArgs& args) {
  // Attach comes first because the item is built from the id, container and model it records. The
  // state is set last so that it reaches the item just made.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         kKind);
  if (args.model) CreateItems();
  SetState(MkClumpState::kShown);
}

MkGIFData* MkGIFVCtrl::GetPicture() const { return vcast<MkGIFData>(GetModel()); }

void MkGIFVCtrl::Machine(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kFocusTarget1913:
    case MkEditCmd::kChooserFocused1937:
      return;
    // What the edit manager tells its focus control: handed on, the application would beep.
    case MkCmd::kDialogActivated:
    case MkEditCmd::kFocusRefreshed:
    case MkEditCmd::kTakeFocus:
    case MkEditCmd::kFocusLeaving:
      return;
    default:
      MkEditGenVCtrl::Machine(command);
  }
}

void MkGIFVCtrl::CreateItems() {
  if (m_item) return;
  auto item = MkMake<MkAdornClumpSIHolder>(GetId(), GetContainer(), this, GetModel(), MkClumpTag::kPicture,
                                           MkHolderKind::kEditingView);
  // The plain pointer is taken before the move, which leaves the local owner empty. A later call
  // finds it set and adds no second item.
  m_item = item.get();
  AddItem(MkClumpTag::kPicture, std::move(item));
}

vsize MkGIFVCtrl::PlaceItems(std::int32_t x, std::int32_t y) {
  return m_item ? m_item->PlaceAt(x, y) : vsize{};
}

std::int32_t MkGIFVCtrl::ControlHookC(std::intptr_t, std::intptr_t position, std::intptr_t) {
  return m_item ? m_item->TopIfContains(static_cast<std::int32_t>(position)) : 0;
}

void MkGIFVCtrl::ApplyHook(std::int32_t height) {
  if (m_item) m_item->PlaceInView(height);
}

void MkGIFVCtrl::VisitHook() {
  if (m_item) m_item->PlaceInPagedView();
}

bool MkGIFVCtrl::SetState(std::int16_t state) {
  MkEditGenVCtrl::SetState(state);
  // Items are numbered from 1, so the loop includes the count itself. An item that is not a clump
  // is skipped.
  for (std::int32_t i = 1; i <= ItemCount(); ++i)
    if (auto* clump = dynamic_cast<MkVClump*>(ItemAt(i))) clump->SetDisplayState(state);
  return true;
}

MkDataDSU* MkGIFVCtrl::OwnerModel() const {
  MkVControl* owner = GetOwner();
  return owner ? vcast<MkDataDSU>(owner->GetModel()) : nullptr;
}

// Null both when there is no owner and when the owner is of another kind, so each caller needs its
// own fallback.
const MkClumpHost* MkGIFVCtrl::OwnerHost() const { return dynamic_cast<const MkClumpHost*>(GetOwner()); }

std::int32_t MkGIFVCtrl::ViewStatus() const {
  const MkClumpHost* host = OwnerHost();
  return host ? host->ViewStatus() : kStatusNormal;
}

std::int32_t MkGIFVCtrl::GetLayoutLimit() const {
  const MkClumpHost* host = OwnerHost();
  return host ? host->GetLayoutLimit() : 0;
}

std::int32_t MkGIFVCtrl::OfferedWidth() const {
  const MkClumpHost* host = OwnerHost();
  return host ? host->OfferedWidth() : kDefaultWidth;
}

std::int32_t MkGIFVCtrl::PageAreaHeight() const {
  const MkClumpHost* host = OwnerHost();
  return host ? host->PageAreaHeight() : 0;
}
