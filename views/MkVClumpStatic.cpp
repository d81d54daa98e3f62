/*
 * Gives a dialog label the same links, state and document position that a clump has, keeping its
 * text as the label's title. SetUp stores the links, joins the container and takes the
 * controller's state, but measures nothing. SetOrigin must therefore come first, to store the
 * position and compute the size, and then PlaceAt or PlacePaged hands both to the kit as a
 * rectangle. Clicks are handled inside a frame, and text from handles and strings ends in
 * SetTitleText.
 */
#include "views/MkVClumpStatic.h"

#include <algorithm>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/gui/vfont.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkVClumpStatic, vdialogLabelItem)

void MkVClumpStatic::Init() {
  // The base is initialised first, then the label's own fields, so it starts without links and
  // with an empty rectangle at the origin.
  vdialogLabelItem::Init();
  m_controller = nullptr;
  m_data = nullptr;
  m_tag = 0;
  m_container = nullptr;
  m_document = nullptr;
  m_state = 0;
  m_x = m_y = m_width = m_height = 0;
}

void MkVClumpStatic::SetUp(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data,
                           std::int32_t tag) {
  m_document = document;
  m_container = container;
  m_controller = controller;
  m_data = data;
  m_tag = tag;
  if (container) container->AppendItem(this);
  // Comes after the controller is stored, since the state is read from it. The size is still 0 by
  // 0 until SetOrigin or ComputeSize runs.
  UpdateStateFromController();
}

namespace {
const MkClumpHost& StaticLabelNoHost() {
  static const MkClumpHost host;
  return host;
}
// Where a strip to be redrawn ends: the width a clump may take.
constexpr std::int32_t kStaticLabelRightEdge = MkClumpHost::kDefaultWidth;
}  // namespace

const MkClumpHost& MkVClumpStatic::Host() const {
  // The cast gives null both for a missing controller and for one that is no clump host; either
  // way the shared defaults answer.
  const auto* host = dynamic_cast<const MkClumpHost*>(m_controller);
  return host ? *host : StaticLabelNoHost();
}

const vfont* MkVClumpStatic::GetClassFont() const {
  // The style manager's font is used only once that manager exists; before that the label keeps
  // the kit's class font.
  return MkStyleMgr::Instance() ? MkStyleMgr::ClumpFont() : vdialogLabelItem::GetClassFont();
}

bool MkVClumpStatic::HandleButtonDown(const vbuttonEvent& event) {
  vframe([&] { vdialogLabelItem::HandleButtonDown(event); });
  // The kit's own answer is dropped: a press counts as handled whether the kit took it, refused it
  // or raised.
  return true;
}

bool MkVClumpStatic::TakeFocus() {
  vcontainer* container = GetContainer();
  return container && container->FocusItem(this);
}

std::int32_t MkVClumpStatic::MakeVisible() {
  vcontainer* container = GetContainer();
  // Answers 1 only when it scrolled; 0 means the origin was already shown or there is no
  // container. MkVClump::ScrollIntoView answers the other way round, with true for an origin
  // already shown.
  if (!container || IsInContainerView()) return 0;
  const vrect bounds = GetBounds();
  const vrect shown = container->GetVisibleRect();
  container->ScrollTo({bounds.x, bounds.y, shown.width, shown.height});
  return 1;
}

std::int32_t MkVClumpStatic::RowAt(std::int32_t y) {
  // The point tested lies one page area below y. With an area of 600, y = 50 looks at 650, which a
  // label at 640 with height 15 covers (640 to 654), so 640 is the answer.
  const std::int32_t at = y + Host().PageAreaHeight();
  return at >= m_y && at < m_y + m_height ? m_y : 0;
}

vrect MkVClumpStatic::InvalStrip(std::int32_t x, std::int32_t y, std::int32_t offset, std::int32_t height) {
  if (height == 0) return {};
  // To the container's right edge, as a clump's strip: a wide window is redrawn to its edge.
  vcontainer* container = GetContainer();
  const std::int32_t right = container ? container->GetBounds().width : kStaticLabelRightEdge;
  // The strip starts at x + offset: 100 and 50 in a container 800 wide give 150 and a width of
  // 650. A start past the right edge gives width 0 and no redraw. Without a container the strip is
  // still answered, measured to the default width.
  const vrect strip{x + offset, y, std::max(right - x - offset, 0), height};
  if (container && strip.width > 0) container->Invalidate();
  return strip;
}

vrect MkVClumpStatic::InvalInside() {
  const vrect bounds = GetBounds();
  const vrect inside{bounds.x + 1, bounds.y + 1, bounds.width - 1, bounds.height - 1};
  // The whole item is redrawn; the inset rectangle is only the answer to the caller.
  if (vcontainer* container = GetContainer()) container->InvalidateItem(this);
  return inside;
}

std::int32_t MkVClumpStatic::AppendText(const std::string& text, bool redraw) {
  const std::string joined = GetTitle() + text;
  SetTitleText(&joined, redraw);
  return 1;
}

vsize MkVClumpStatic::SetOrigin(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  // Needs the new m_y, which ComputeSize compares with the print limit.
  return ComputeSize();
}

vsize MkVClumpStatic::ComputeSize() {
  const MkClumpHost& host = Host();
  // The limit itself is already beyond: with a limit of 900, a label at 899 is measured while
  // printing and one at 900 takes no room.
  const bool beyondPrint = host.ViewStatus() == MkClumpHost::kStatusPrinting && m_y >= host.GetLayoutLimit();
  const vsize size = MkClumpState::IsShown(m_state) && !beyondPrint ? DefaultSize() : vsize{};
  m_width = size.width;
  m_height = size.height;
  return size;
}

// Sets the same title again so that the kit lays it out anew. The explicit copy keeps the setter
// from being handed the label's own string, should GetTitle return a reference.
void MkVClumpStatic::RefreshTitle() { SetTitle(std::string(GetTitle())); }

bool MkVClumpStatic::SetState(std::int16_t state) {
  // Only the field changes. Unlike MkVClump::SetDisplayState, this leaves the kit's shown flag
  // alone; a hidden label disappears through the 0 size of its next ComputeSize and placement.
  m_state = state;
  return true;
}

void MkVClumpStatic::SetTextFrom(const MkHandle* text, bool redraw) {
  SetTitleText(text ? text->GetText() : nullptr, redraw);
}

void MkVClumpStatic::SetTitleText(const std::string* text, bool redraw) {
  SetTitle(text ? *text : std::string());
  if (redraw) Invalidate();
}

void MkVClumpStatic::SetTextFromString(MkOwner<MkHandle> text, bool redraw) { SetTextFrom(text.get(), redraw); }

void MkVClumpStatic::UpdateStateFromController() {
  // A label without a controller counts as shown.
  SetState(m_controller ? m_controller->GetState() : MkClumpState::kShown);
}

bool MkVClumpStatic::IsInContainerView() const {
  vcontainer* container = GetContainer();
  if (!container) return false;
  // Both rectangles are in the container's content: the scroll offset is the shown part's origin.
  const vrect shown = container->GetVisibleRect();
  const vrect bounds = GetBounds();
  return bounds.x >= shown.x && bounds.x < shown.x + shown.width && bounds.y >= shown.y &&
         bounds.y < shown.y + shown.height;
}

void MkVClumpStatic::ClearBorder() {
  // The frame stops a raise from the kit here, so the caller goes on with the border as it was.
  vframe([&] { SetBorder(false); });
}

void MkVClumpStatic::AfterRectangle(bool hadHeight) {
  // Only the step from no height to some height sets the title again; later moves and resizes
  // leave it.
  if (!hadHeight && GetBounds().height > 0) RefreshTitle();
}

void MkVClumpStatic::PlaceAt(std::int32_t bottom) {
  const bool hadHeight = GetBounds().height > 0;
  // Here `bottom` is the view's height, and y is flipped: 1000 - 200 - 30 = 770 for a label at 200
  // with height 30. Unlike MkVClump::PlaceAt, this moves the kit rectangle and computes no size.
  SetBounds({m_x, bottom - m_y - m_height, m_width, m_height});
  AfterRectangle(hadHeight);
  Invalidate();
}

void MkVClumpStatic::PlacePaged() {
  // Taken before the pager sets new bounds, or the first layout could not be recognised.
  const bool hadHeight = GetBounds().height > 0;
  MkPGTMgr::SetItemBounds(m_x, m_y, m_width, m_height, this);
  AfterRectangle(hadHeight);
}
