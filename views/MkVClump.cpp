/*
 * Gives a text item of the pane a controller, a display state and a place in document coordinates.
 * SetUp stores the links, takes the state, measures and joins the container. After that, placing
 * takes two steps: PlaceAt records the document position and computes the size, then PlaceInView
 * or PlaceInPagedView turns both into the kit rectangle. A clump that is hidden, or lies past the
 * print limit, measures as 0 by 0. Text set through a handle or a string pointer ends in
 * SetTextString, where null means empty.
 */
#include "views/MkVClump.h"

#include <algorithm>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkPGTMgr.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkVClump, vtextitem)

MkVClump::MkVClump() = default;

namespace {
// One shared default host, made on first use, lets Host() return a reference even when the
// controller is null or is no MkClumpHost.
const MkClumpHost& NoClumpHost() {
  static const MkClumpHost host;
  return host;
}
}  // namespace

void MkVClump::SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model,
                     std::int32_t tag) {
  m_document = document;
  m_containerOfView = container;
  m_controller = controller;
  m_model = model;
  m_tag = tag;
  // The order matters: the state comes from the controller stored above, and the size depends on
  // the state. Called from a constructor, these virtual calls reach the overrides of the class
  // under construction, not those of a class derived from it.
  SyncState();
  const vsize size = ComputeSize();
  SetBounds({0, 0, size.width, size.height});
  if (container) container->AppendItem(this);
  SetWrap(true);
  SetCanFocus(false);
  SetAcceptsTyping(false);
  if (MkResourceMgr* resources = MkResourceMgr::Instance())
    if (const vcolor* back = resources->GetColour(MkResourceMgr::kBackColour)) SetBackground(back->GetSpec());
  ApplyBorder();
  AfterSetUp();
}

const MkClumpHost& MkVClump::Host() const {
  const auto* host = dynamic_cast<const MkClumpHost*>(m_controller);
  return host ? *host : NoClumpHost();
}

bool MkVClump::HandleButtonDown(const vbuttonEvent& event) {
  // Stays true when the press raises, because the assignment inside the frame is then never
  // reached.
  bool handled = true;
  vframe([&] { handled = KitButtonDown(event); });
  return handled;
}

const vfont* MkVClump::GetClassFont() const {
  const vfont* small = vfont::FindFromSpec(kFontSpec);
  return small ? small : vfont::Default();
}

std::int32_t MkVClump::AppendText(const std::string& text, bool redraw) {
  const std::string joined = GetText() + text;
  SetTextString(&joined, redraw);
  return 1;
}

bool MkVClump::ScrollIntoView() {
  if (IsOriginVisible()) return true;
  vcontainer* container = GetContainer();
  if (!container) return false;
  const vrect bounds = GetBounds();
  const vrect shown = container->GetVisibleRect();
  // The target has the clump's origin and the size of the part now shown, so the clump's origin
  // becomes the corner of the view.
  container->ScrollTo({bounds.x, bounds.y, shown.width, shown.height});
  return false;
}

vsize MkVClump::PlaceAt(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  // The position is stored first because ComputeSize compares m_y with the print limit. The kit
  // rectangle does not move yet.
  const vsize size = ComputeSize();
  m_width = size.width;
  m_height = size.height;
  return size;
}

std::int32_t MkVClump::TopIfContains(std::int32_t y) {
  // With a page area of 600, y = 100 looks at 700: a clump at 690 with height 20 covers 690 to 709
  // and answers 690. A hidden clump has height 0 and so contains nothing.
  const std::int32_t at = y + Host().PageAreaHeight();
  return at >= m_y && at < m_y + m_height ? m_y : 0;
}

vrect MkVClump::InvalToRightEdge(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  vcontainer* container = GetContainer();
  if (h == 0 || !container) return {};
  const std::int32_t right = container->GetBounds().width;
  // In a container 800 wide, x = 100 and w = 50 leave a strip from 150, 650 wide. The strip
  // decides whether to redraw, but the container is invalidated without being told its bounds.
  const vrect strip{x + w, y, std::max(right - x - w, 0), h};
  if (strip.width > 0) container->Invalidate();
  return strip;
}

void MkVClump::InvalInside() {
  if (vcontainer* container = GetContainer()) container->InvalidateItem(this);
}

vsize MkVClump::ComputeSize() {
  // Cleared first, so a clump that is not measured keeps no earlier size.
  m_width = 0;
  m_height = 0;
  const MkClumpHost& host = Host();
  if (host.ViewStatus() == MkClumpHost::kStatusPrinting && m_y >= host.GetLayoutLimit()) return {};
  if (MkClumpState::IsShown(m_state)) MeasureSize();
  return {m_width, m_height};
}

void MkVClump::SetTextFromHandle(MkOwner<MkHandle> text, bool redraw) {
  SetTextFrom(text.get(), redraw);
}

void MkVClump::SyncState() {
  SetDisplayState(m_controller ? m_controller->GetState() : MkClumpState::kShown);
}

bool MkVClump::IsOriginVisible() const {
  vcontainer* container = GetContainer();
  if (!container) return false;
  const vrect shown = container->GetVisibleRect();
  const vrect bounds = GetBounds();
  // The far edges are outside: with 800 shown from 0, x = 799 counts and 800 does not. Only the
  // origin is tested, so a clump partly cut off can still pass.
  return bounds.x >= shown.x && bounds.x < shown.x + shown.width && bounds.y >= shown.y &&
         bounds.y < shown.y + shown.height;
}

void MkVClump::ApplyBorder() {
  vframe([&] { SetBorder(false); });
}

void MkVClump::MeasureSize() {
  m_width = kDefaultSide;
  m_height = kDefaultSide;
}

void MkVClump::SetMeasuredToFit(vsize least, std::int32_t offered) {
  // The fixed sizes reckon with a small font; the one drawn may need more, and what lies beside
  // or below the clump must not cover its text.
  vsize size = least;
  // One pixel more than the advance: a line laid out in exactly its own width may still wrap.
  const std::int32_t drawn = TextWidth() + 2 * kInset + 1;
  // With an advance of 97 and, say, an inset of 2, drawn is 97 + 4 + 1 = 102. For a least width of
  // 50, an offer of 80 gives 80, and no offer gives 102. The width must be settled before the
  // height, which is measured for text wrapped at it.
  if (drawn > size.width) size.width = offered >= 1 ? std::min(drawn, offered) : drawn;
  size.height = std::max(size.height, TextHeightAt(size.width) + 2 * kInset);
  SetMeasured(size.width, size.height);
}

void MkVClump::AfterRectangle(bool hadHeight) {
  if (!hadHeight && GetBounds().height > 0) SetText(GetText());
}

void MkVClump::PlaceInView(std::int32_t viewHeight) {
  // Read before SetBounds replaces the rectangle; AfterRectangle needs the old height to tell a
  // first real layout from a later move.
  const bool hadHeight = GetBounds().height > 0;
  // Flips y: in a view 1000 high, a clump at 100 with height 20 gets 1000 - 100 - 20 = 880.
  SetBounds({m_x, viewHeight - m_y - m_height, m_width, m_height});
  AfterRectangle(hadHeight);
  Invalidate();
}

void MkVClump::PlaceInPagedView() {
  const bool hadHeight = GetBounds().height > 0;
  MkPGTMgr::SetItemBounds(m_x, m_y, m_width, m_height, this);
  AfterRectangle(hadHeight);
}

bool MkVClump::SetDisplayState(std::int16_t state) {
  // The measured size is not touched here; it follows at the next ComputeSize or PlaceAt.
  m_state = state;
  // A hidden clump is out of the pane's drawing and hit tests, whatever rectangle it kept.
  SetShown(MkClumpState::IsShown(state));
  return true;
}

void MkVClump::SetTextFrom(const MkHandle* text, bool redraw) {
  SetTextString(text ? text->GetText() : nullptr, redraw);
}

void MkVClump::SetTextString(const std::string* text, bool redraw) {
  SetText(text ? *text : std::string());
  if (redraw) Invalidate();
}
