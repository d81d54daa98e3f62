/*
 * Shows a holder clump's icon or picture, works out the room it needs and passes presses on. The
 * constructor leaves the item hidden and without an image: SetTag chooses the image,
 * SetDisplayState shows or hides it, and ComputeSize, which PlaceAt calls, takes the size from
 * tag, kind and state. PlaceInView and PlaceInPagedView use the stored position and size, so they
 * come after PlaceAt.
 */
#include "views/MkSpecialIndicatorX.h"

#include <algorithm>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkGIFData.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vimage.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkPGTMgr.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkImage.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkSpecialIndicatorX, vdialogBoxItem)

namespace {
struct IndicatorIcon {
  std::int32_t tag;
  std::int32_t icon;
};
constexpr IndicatorIcon kIndicatorIcons[] = {
    {105, 105},   {106, 106},   {320, 1030}, {321, 1029}, {322, 1028}, {323, 1034}, {324, 1037},
    {325, 1035},  {326, 1036},  {327, 1038}, {328, 1039}, {329, 1040}, {331, 1043}, {332, 1042},
    {333, 1041},  {334, 1044},  {335, 1045},
};

const vimage* IndicatorPicture(const MkAdornClumpSIHolder* holder) {
  auto* picture = holder ? vcast<MkGIFData>(holder->GetModel()) : nullptr;
  return picture ? picture->GetImage() : nullptr;
}

const MkClumpHost* IndicatorHost(const MkAdornClumpSIHolder* holder) {
  return holder ? dynamic_cast<const MkClumpHost*>(holder->GetController()) : nullptr;
}
}  // namespace

MkSpecialIndicatorX::MkSpecialIndicatorX(MkManager*, MkAdornClumpSIHolder* holder, std::int32_t tag,
                                         std::int16_t kind) {
  Init();
  m_holder = holder;
  m_kind = kind;
  m_tag = tag;
  m_state = MkClumpState::kHidden;
  SetBorder(false);
  SetShown(false);
}

// A tag without a row in the table is its own icon id: 320 gives 1030, while 500 gives 500.
std::int32_t MkSpecialIndicatorX::IconIdForTag(std::int32_t tag) {
  for (const IndicatorIcon& entry : kIndicatorIcons)
    if (entry.tag == tag) return entry.icon;
  return tag;
}

void MkSpecialIndicatorX::SetTag(std::int32_t tag) {
  m_tag = tag;
  if (tag == MkClumpTag::kPicture) {
    SetImage(IndicatorPicture(m_holder));
    return;
  }
  MkResourceMgr* resources = MkResourceMgr::Instance();
  MkOwner<MkImage> icon = resources ? resources->GetIcon(IconIdForTag(tag)) : nullptr;
  SetImage(icon.get());
}

vsize MkSpecialIndicatorX::PlaceAt(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  return ComputeSize();
}

// A hidden item answers 0 by 0 and so takes no room. SetDisplayState does not measure, so the size
// must be computed again after a change of state.
vsize MkSpecialIndicatorX::ComputeSize() {
  m_width = 0;
  m_height = 0;
  if (m_state == MkClumpState::kShown) MeasureSize();
  return {m_width, m_height};
}

void MkSpecialIndicatorX::MeasureSize() {
  if (m_tag == MkClumpTag::kPicture) {
    const vimage* picture = IndicatorPicture(m_holder);
    const MkClumpHost* host = IndicatorHost(m_holder);
    const std::int32_t offered = host ? host->OfferedWidth() : MkClumpHost::kDefaultWidth;
    // The width is cut to what the host offers, and the height is not scaled with it: a picture of
    // 700 by 300 with 500 offered takes 500 by 300, or 500 by 16 in outline.
    m_width = picture ? std::min(picture->GetWidth(), offered) : 0;
    m_height = picture ? picture->GetHeight() : 0;
    if (host && host->ViewStatus() == MkClumpHost::kStatusOutline) m_height = std::min(m_height, kOutlineHeight);
    return;
  }
  switch (m_kind) {
    case MkHolderKind::kDiagram:
      m_width = kDiagramSide;
      m_height = kDiagramSide;
      return;
    case MkHolderKind::kDiagramNarrow:
      m_width = kNarrowWidth;
      m_height = kDiagramSide;
      return;
    default:
      m_width = kSide;
      m_height = kSide;
      return;
  }
}

// Turns m_y around, as the bounds count from the opposite edge: at view height 400, with m_y 30
// and height 16, y becomes 354.
void MkSpecialIndicatorX::PlaceInView(std::int32_t viewHeight) {
  SetBounds({m_x, viewHeight - m_y - m_height, m_width, m_height});
  Invalidate();
}

void MkSpecialIndicatorX::PlaceInPagedView() {
  MkPGTMgr::SetItemBounds(m_x, m_y, m_width, m_height, this);
}

bool MkSpecialIndicatorX::SetDisplayState(std::int16_t state) {
  m_state = state;
  SetShown(state == MkClumpState::kShown);
  return true;
}

bool MkSpecialIndicatorX::HandleButtonDown(const vbuttonEvent& event) {
  bool handled = true;
  vframe([&] { handled = KitButtonDown(event); });
  // The kit's answer is already in a local, so no member is read after the command has gone to the
  // holder.
  if (m_kind == MkHolderKind::kEditingView && m_holder) m_holder->SendCommand(MkViewCmd::kMakeCurrentByIndicator);
  return handled;
}
