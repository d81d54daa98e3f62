/*
 * Labels a box with its node's name and turns focus, presses and keys on that label into commands
 * sent to the box through Machine. The constructor sets the model first, because text, wrapping,
 * focus and border all follow from the node. Two flags join presses and focus: one tells Focus
 * that the box itself asked for the focus, the other tells the press handler whether Focus ran.
 * Picking a node may rebuild the diagram and delete the tag, so a life watch on the box guards
 * what follows.
 */
#include "views/MkAdornClumpName.h"

#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vcolor.h"
#include "views/MkClump.h"
#include "views/MkClumpTags.h"
#include "views/MkDiagramCodes.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkAdornClumpName, MkVClump)

namespace {

constexpr vcolorSpec kNameTagBack = vcolorSpec::FromRGB8(0xFF, 0xFF, 0xFF);
constexpr vcolorSpec kNameTagHigh = vcolorSpec::FromRGB8(0xC8, 0xDC, 0xF8);
constexpr vcolorSpec kNameTagOptional = vcolorSpec::FromRGB8(0x60, 0x60, 0x60);

// The fallback covers both a missing resource manager and an id without a colour, so callers need
// no null test.
vcolorSpec NameTagColour(std::int32_t id, vcolorSpec fallback) {
  MkResourceMgr* resources = MkResourceMgr::Instance();
  const vcolor* colour = resources ? resources->GetColour(id) : nullptr;
  return colour ? colour->GetSpec() : fallback;
}

// Zero means the key has no command, and HandleKey relies on that to pass the key on. Return and
// Enter are separate codes here: Return has its own command, while Enter moves down like the down
// arrow.
std::int32_t NameTagCommandFor(const vkeystroke& key) {
  switch (key.code) {
    case vkey::kReturn: return MkEddCmd::kNavigateReturn;
    case vkey::kLeft: return MkEddCmd::kNavigateLeft;
    case vkey::kUp: return MkEddCmd::kNavigateUp;
    case vkey::kRight: return MkEddCmd::kNavigateRight;
    case vkey::kDown:
    case vkey::kEnter: return MkEddCmd::kNavigateDown;
    default: break;
  }
  if (key.text == "/") return MkEddCmd::kCycle;
  if (key.text == "\\") return MkEddCmd::kCycleBackward;
  return 0;
}

const std::string* HandleText(MkHandle* handle) {
  return handle ? handle->GetText() : nullptr;
}

}  // namespace

MkAdornClumpName::MkAdornClumpName() = default;

MkAdornClumpName::MkAdornClumpName(MkManager* document, vcontainer* container, MkClump* clump, MkSharedData* node,
                                   std::int32_t aliasMode) {
  Init();
  SetUp(document, container, clump, node, MkDiagramTag::kNameTag);
  // SetUp must come before this: SetName, IsSelectable and ApplyBorder read the node back from the
  // model.
  SetName(aliasMode);
  auto* data = vcast<MkEddData>(node);
  SetWrap(!data || !data->IsNamed());
  SetCanFocus(IsSelectable() == 1);
  SetAcceptsTyping(false);
  SetHighlight(false);
  if (data && !data->IsRequired()) {
    if (const vfont* italic = MkStyleMgr::ClumpItalicFont()) SetFont(italic);
    SetForeground(NameTagColour(MkResourceMgr::kTextOptColour, kNameTagOptional));
  }
  if (clump) SetCursor(clump->NameCursor());
  ApplyBorder();
}

MkClump* MkAdornClumpName::Clump() const {
  return static_cast<MkClump*>(GetController());
}

// A declared element qualifies by its name alone. An unnamed node qualifies by content type, so a
// group of any type not listed gives 0 and its tag gets no focus, border or press.
std::int32_t MkAdornClumpName::IsSelectable() {
  auto* node = vcast<MkEddData>(GetModel());
  if (!node) return 0;
  if (node->IsNamed()) return 1;
  switch (node->GetContentType()) {
    case MkContentType::kPCData:
    case MkContentType::kRCData:
    case MkContentType::kCData:
    case MkContentType::kMixed:
    case MkContentType::kUndeclared:
      return 1;
    default:
      return 0;
  }
}

// An alias that is missing falls back to the element's real name. An unnamed node gets text only
// when it is optional; for other unnamed nodes the text is left as it was.
void MkAdornClumpName::SetName(std::int32_t aliasMode) {
  auto* node = vcast<MkEddData>(GetModel());
  if (!node) return;
  if (node->IsNamed()) {
    const std::string* shown = aliasMode != 0 ? HandleText(node->GetDisplayName()) : nullptr;
    if (!shown) shown = HandleText(node->GetName());
    SetTextString(shown, true);
  } else if (node->GetOccurrence() == MkOccurrence::kOptional) {
    const std::string optional = kOptionalGroupText;
    SetTextString(&optional, true);
  }
}

void MkAdornClumpName::SetHighlight(bool on) {
  m_highlighted = on;
  SetBackground(on ? NameTagColour(MkResourceMgr::kHighColour, kNameTagHigh)
                   : NameTagColour(MkResourceMgr::kBackColour, kNameTagBack));
  Invalidate();
}

// The heard flag is set before the pick because the tag may be gone afterwards. When the box asked
// for the focus, the pick is skipped and only the highlight changes.
void MkAdornClumpName::Focus() {
  m_focusHeard = true;
  MkClump* clump = Clump();
  if (clump && !m_focusForBox) {
    const MkLifeWatch box = clump->Watch();
    clump->Machine(MkDiagramCmd::kPickNode);
    // Picking may rebuild the diagram, and this tag with it.
    if (box.IsGone()) return;
  }
  MkVClump::Focus();
  SetHighlight(true);
}

void MkAdornClumpName::Unfocus() {
  MkVClump::Unfocus();
  SetHighlight(false);
}

// The old holder is looked up before the base call, which can change the container's current item.
// The highlight goes on whatever the base call returns, so the selection shows even where the
// focus was refused.
bool MkAdornClumpName::TakeFocus() {
  if (vcontainer* container = GetContainer())
    if (auto* holder = vcast<MkAdornClumpName>(container->GetCurrentItem()); holder && holder != this)
      holder->SetHighlight(false);
  const bool taken = MkVClump::TakeFocus();
  SetHighlight(true);
  return taken;
}

void MkAdornClumpName::TakeFocusForBox() {
  // Raised only around the call, so a later focus from the user picks the box again.
  m_focusForBox = true;
  TakeFocus();
  m_focusForBox = false;
}

void MkAdornClumpName::ShowName() {
  ScrollIntoView();
}

bool MkAdornClumpName::HandleButtonDown(const vbuttonEvent& event) {
  MkClump* clump = Clump();
  if (IsSelectable() != 1 || !clump) return false;
  if (event.clicks != 1) {
    clump->Machine(MkDiagramCmd::kDoubleClick);
    return true;
  }
  clump->Machine(MkDiagramCmd::kClick);
  // The focus picks the box; a tag that has it already, or a window that cannot take it,
  // hears no focus, and the box is picked here.
  m_focusHeard = false;
  const MkLifeWatch box = clump->Watch();
  TakeFocus();
  // The box is tested first: if it is gone, the tag may be gone too, and reading its flag would
  // touch freed memory.
  if (!box.IsGone() && !m_focusHeard) clump->Machine(MkDiagramCmd::kPickNode);
  return true;
}

bool MkAdornClumpName::HandleKey(const vkeystroke& key) {
  MkClump* clump = Clump();
  if (!clump) return false;
  if (const std::int32_t command = NameTagCommandFor(key)) {
    clump->Machine(command);  // the diagram may be rebuilt: nothing of this tag after
    return true;
  }
  if (key.text == "s") {
    vinteract().Message(kNoticeTitle, kNoticeText);
    clump->Machine(MkDiagramCmd::kShowName);
    return true;
  }
  return false;
}

void MkAdornClumpName::MeasureSize() {
  auto* node = vcast<MkEddData>(GetModel());
  MkEddInfo* model = node ? node->GetModel() : nullptr;
  const std::int32_t width = model ? model->GetNameColumnWidth() : MkEddInfo::kInitialColumnWidth;
  SetMeasured(width, kHeight);
}

bool MkAdornClumpName::SetDisplayState(std::int16_t state) {
  // Two sets of codes each have their own hidden value, and both must be tested; every other state
  // counts as shown. ApplyBorder runs after the base call because it reads the stored state.
  const bool shown = state != MkDiagramState::kHidden && state != MkClumpState::kHidden;
  MkVClump::SetDisplayState(shown ? MkClumpState::kShown : MkClumpState::kHidden);
  ApplyBorder();
  return true;
}

void MkAdornClumpName::ApplyBorder() {
  const bool border = MkClumpState::IsShown(GetDisplayState()) && IsSelectable() == 1;
  vframe([&] { SetBorder(border); });
}
