/*
 * Keeps an invisible clump and the indicator that stands for it in step: placing and display
 * states go to both, while commands from the indicator go to the controller. The holder owns the
 * indicator, though the container also lists it. The indicator is tested before use because
 * Destroy drops it before the base class ends.
 */
#include "views/MkAdornClumpSIHolder.h"

#include "foundation/base/MkVControl.h"
#include "kit/core/vcontainer.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkAdornClumpSIHolder, MkVClump)

MkAdornClumpSIHolder::MkAdornClumpSIHolder() = default;

MkAdornClumpSIHolder::MkAdornClumpSIHolder(MkManager* document, vcontainer* container, MkVControl* controller,
                                           MkSharedData* model, std::int32_t tag, std::int16_t kind) {
  Init();
  // The base version is called by name because the override depends on the tag, which is not set
  // yet. The real state follows at the end, once kind, tag and indicator are all in place.
  MkVClump::SetDisplayState(MkClumpState::kHidden);
  m_kind = kind;
  m_indicator = std::make_unique<MkSpecialIndicatorX>(document, this, tag, kind);
  SetUp(document, container, controller, model, tag);
  m_indicator->SetTag(tag);
  if (container) container->AppendItem(m_indicator.get());
  SetDisplayState(controller ? controller->GetState() : MkClumpState::kShown);
}

void MkAdornClumpSIHolder::Destroy() {
  m_indicator.reset();  // its end takes it out of the container
  MkVClump::Destroy();
}

std::int32_t MkAdornClumpSIHolder::ChangeTag(std::int32_t tag) {
  if (tag == GetClumpTag()) return 0;
  if (m_indicator) m_indicator->SetTag(tag);
  return 1;
}

vsize MkAdornClumpSIHolder::PlaceAt(std::int32_t x, std::int32_t y) {
  MkVClump::PlaceAt(x, y);
  return m_indicator ? m_indicator->PlaceAt(x, y) : vsize{};
}

void MkAdornClumpSIHolder::SendCommand(std::int32_t command) {
  const std::int32_t tag = GetClumpTag();
  if (tag == MkClumpTag::kFileStart || tag == MkClumpTag::kFileEnd) return;
  // A press on a picture's icon is sent as a click on the reference; other commands pass
  // unchanged.
  if (tag == MkClumpTag::kPicture && command == MkViewCmd::kMakeCurrentByIndicator)
    command = MkViewCmd::kReferenceClicked;
  if (MkVControl* controller = GetController()) controller->PostMachine(command);
}

void MkAdornClumpSIHolder::MeasureSize() {
  SetMeasured(0, 0);
}

std::int32_t MkAdornClumpSIHolder::TopIfContains(std::int32_t y) {
  if (!m_indicator) return 0;
  const std::int32_t at = y + Host().PageAreaHeight();
  const vpoint top = m_indicator->GetPosition();
  // The top edge counts as inside, the bottom edge does not. With y 50, a page area 100 high and
  // an indicator at 140 that is 16 high, 150 lies between 140 and 156, so the result is 140. A
  // miss gives 0.
  return at >= top.y && at < top.y + m_indicator->GetSize().height ? top.y : 0;
}

void MkAdornClumpSIHolder::PlaceInView(std::int32_t viewHeight) {
  MkVClump::PlaceInView(viewHeight);
  if (m_indicator) m_indicator->PlaceInView(viewHeight);
}

void MkAdornClumpSIHolder::PlaceInPagedView() {
  MkVClump::PlaceInPagedView();
  if (m_indicator) m_indicator->PlaceInPagedView();
}

bool MkAdornClumpSIHolder::ShowsInState(std::int16_t state) const {
  bool shown = state == 2 || state == 3 || state == MkClumpState::kShown || state == MkClumpState::kShownInReference;
  const std::int32_t tag = GetClumpTag();
  if (tag == MkClumpTag::kIndicatorCCM && state == 3) shown = false;
  // Only the editing view lets the host's setting for empties decide; holders of another kind show
  // these tags in every state accepted above.
  if (shown && m_kind == MkHolderKind::kEditingView &&
      (tag == MkClumpTag::kIndicatorEmpty || tag == MkClumpTag::kIndicatorDummyEmpty))
    shown = Host().ShowsEmpties();
  return shown;
}

bool MkAdornClumpSIHolder::SetDisplayState(std::int16_t state) {
  const std::int16_t shown = ShowsInState(state) ? MkClumpState::kShown : MkClumpState::kHidden;
  MkVClump::SetDisplayState(shown);
  if (m_indicator) m_indicator->SetDisplayState(shown);
  return true;
}
