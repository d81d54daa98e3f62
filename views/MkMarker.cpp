/*
 * Displays the name of a definition with an arrow whose side depends on the clump's tag. Setting
 * the subject decides visibility and text; each placement then rebuilds the text, which picks up a
 * changed name or alias setting. Measuring builds the text itself and so does not rely on the
 * displayed one being current.
 */
#include "views/MkMarker.h"

#include <algorithm>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/gui/vcolor.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkMarker, MkVClump)

MkMarker::MkMarker(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* model,
                   std::int32_t tag) {
  Init();
  SetUp(document, container, controller, model, tag);
  if (MkResourceMgr* resources = MkResourceMgr::Instance())
    if (const vcolor* high = resources->GetColour(MkResourceMgr::kHighColour)) SetBackground(high->GetSpec());
}

void MkMarker::SetSubject(MkEddData* subject) {
  SetDisplayState(MkClumpState::kHidden);
  m_subject = subject;
  if (subject)
    SetDisplayState(MkClumpState::kShown);
  else
    Invalidate();
  UpdateText();
}

std::string MkMarker::BuildText() const {
  if (!m_subject) return {};
  MkHandle* name = Host().ShowsAliases() ? m_subject->GetDisplayName() : m_subject->GetName();
  const std::string* text = name ? name->GetText() : nullptr;
  const std::string shown = text ? *text : std::string();
  return GetClumpTag() == MkClumpTag::kChooserOpening ? shown + " >" : "< " + shown;
}

void MkMarker::UpdateText() {
  // Placing the marker again sets its text again: an unchanged text redraws nothing.
  const std::string text = BuildText();
  if (text != GetText()) SetTextString(&text, true);
}

// Ten characters need 80: offered 300 they get the least width, 120 by 18, and offered 100 they
// get 100 by 18. Forty characters need 320, so an offer of 150 gives 150 wide and 2 * 20 + 22 = 62
// high.
vsize MkMarker::SizeFor(std::int32_t length, std::int32_t offered) {
  const std::int32_t natural = length * kCharWidth;
  if (offered < 1) return {std::max(natural, kLeastWidth), kHeight};
  const std::int32_t width = std::max(natural, std::min(offered, kLeastWidth));
  if (width <= offered) return {width, kHeight};
  return {offered, (width / offered) * kLineHeight + kWrapExtra};
}

void MkMarker::MeasureSize() {
  if (!m_subject) {
    SetMeasured(0, 0);
    return;
  }
  const vsize size = SizeFor(static_cast<std::int32_t>(BuildText().size()), Host().OfferedWidth());
  // In print the marker takes no width but keeps its height.
  SetMeasured(Host().IsPrinting() ? 0 : size.width, size.height);
}

std::int32_t MkMarker::TopIfContains(std::int32_t y) {
  // The tested point is the bottom of the page starting at y. With a page area of 700 and y 0, a
  // marker at 690, 18 high, contains 700 and answers 690.
  const std::int32_t at = y + Host().PageAreaHeight();
  const vrect bounds = GetBounds();
  return bounds.y < at && at <= bounds.y + bounds.height ? bounds.y : 0;
}

bool MkMarker::HandleButtonDown(const vbuttonEvent& event) {
  if (event.clicks != 2) return false;
  if (MkVControl* controller = GetController()) controller->Machine(MkViewCmd::kOutlineLocal);
  return true;
}

void MkMarker::SyncState() {
  // Syncing always hides the marker; setting a subject shows it again.
  SetDisplayState(MkClumpState::kHidden);
}

void MkMarker::ApplyBorder() {
  SetBorder(true);
}

void MkMarker::PlaceInView(std::int32_t viewHeight) {
  MkVClump::PlaceInView(viewHeight);
  UpdateText();
}

void MkMarker::PlaceInPagedView() {
  MkVClump::PlaceInPagedView();
  UpdateText();
}
