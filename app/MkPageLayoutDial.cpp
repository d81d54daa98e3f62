/*
 * Copies a document's page layout into dialog items and back, converting the margins between
 * points and whole millimetres on the way. Build finds the items and has Reset fill them; Apply
 * goes the other way and compares the data before and after to decide whether to mark it changed.
 * Edits live only in the items until Apply, so a Reset discards them. Without data both do
 * nothing.
 */
#include "app/MkPageLayoutDial.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/MkDialog.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

namespace {

// Returns a copy, so Apply can still compare the old title after the data has taken a new one. A
// missing handle and a missing text both read as empty, which makes no title and an empty title
// count as the same.
std::string PageLayoutDialTextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

// The conversions take 16 bits: a larger value goes in as the largest.
std::int16_t Narrow(long value) {
  // A plain cast would wrap: 40000 would become -25536, a negative margin, where the clamp gives
  // 32767.
  return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// MkPrintMgr's page set-up uses this conversion and the next one too, so a change to either also
// alters the margins offered and taken there.
std::int32_t MkPageLayoutDial::MillimetresOf(std::int32_t points) { return MkPointsToMillimetres(Narrow(points)); }

std::int32_t MkPageLayoutDial::PointsOf(long millimetres) { return MkMillimetresToPoints(Narrow(millimetres)); }

void MkPageLayoutDial::Init() {
  MkDialogML::Init();
  m_data = nullptr;
  m_headerTitle = m_footerTitle = nullptr;
  m_headerPageNo = m_headerDate = m_footerPageNo = m_footerDate = nullptr;
  std::fill(std::begin(m_margins), std::end(m_margins), nullptr);
}

void MkPageLayoutDial::Setup(MkVControl* owner, MkManager*, MkPageLayoutData* data) {
  // Kept before the set-up below, because Build ends by filling the items from it.
  m_data = data;
  MkDialogML::Setup(owner, nullptr);
}

void MkPageLayoutDial::Build(MkVControl* owner) {
  // When the layout fails, the steps after this block still run; they cope because the item
  // pointers are still null from Init and SetTitle tests for a dialog.
  if (BuildFromLayout(MkName(MkNameSlot::kPageLayoutDlog))) {
    MkDialog* dialog = GetDialog();
    auto text = [&](const char* name) { return vcast<vtextitem>(dialog->FindItem(vnameIntern(name))); };
    auto toggle = [&](const char* name) { return vcast<vtoggle>(dialog->FindItem(vnameIntern(name))); };
    m_headerTitle = text(kHeaderTitle);
    m_footerTitle = text(kFooterTitle);
    m_headerPageNo = toggle(kHeaderPageNo);
    m_headerDate = toggle(kHeaderDate);
    m_footerPageNo = toggle(kFooterPageNo);
    m_footerDate = toggle(kFooterDate);
    m_margins[kTop] = text(kMarginTop);
    m_margins[kLeft] = text(kMarginLeft);
    m_margins[kBottom] = text(kMarginBottom);
    m_margins[kRight] = text(kMarginRight);
  }
  Reset();
  // The services are a separate interface the owner may implement. An owner that is null or lacks
  // it gives a null title, and the dialog is then called just ":PageLayout".
  auto* document = dynamic_cast<MkDocumentServices*>(owner);
  SetTitle(document ? document->GetTitle() : nullptr);
}

void MkPageLayoutDial::Notify(std::int32_t command) {
  if (command == MkCmd::kPlOK) return Apply();
  if (command == MkCmd::kPlReset) return Reset();
}

void MkPageLayoutDial::SetTitle(MkHandle* title) {
  if (MkDialog* dialog = GetDialog()) dialog->SetTitle(PageLayoutDialTextOf(title) + kTitleSuffix);
}

void MkPageLayoutDial::Reset() {
  if (!m_data) return;
  if (m_headerTitle) m_headerTitle->SetText(PageLayoutDialTextOf(m_data->GetHeaderTitle()));
  if (m_footerTitle) m_footerTitle->SetText(PageLayoutDialTextOf(m_data->GetFooterTitle()));
  if (m_headerPageNo) m_headerPageNo->SetOn(m_data->GetHeaderPageNo() != 0);
  if (m_headerDate) m_headerDate->SetOn(m_data->GetHeaderDate() != 0);
  if (m_footerPageNo) m_footerPageNo->SetOn(m_data->GetFooterPageNo() != 0);
  if (m_footerDate) m_footerDate->SetOn(m_data->GetFooterDate() != 0);
  std::int32_t points[kMargins];
  m_data->GetMargins(points);
  for (int i = 0; i < kMargins; ++i)
    if (m_margins[i]) m_margins[i]->SetText(std::to_string(MillimetresOf(points[i])));
}

void MkPageLayoutDial::Apply() {
  if (!m_data) return;
  std::int32_t before[kMargins];
  // The old margins serve twice: as the fallback for fields without a number, and as the base for
  // the comparison at the end.
  m_data->GetMargins(before);
  std::int32_t points[kMargins];
  for (int i = 0; i < kMargins; ++i) {
    const long millimetres = m_margins[i] ? m_margins[i]->GetNumber() : vtextitem::kNotANumber;
    // The old points go back directly here, not through millimetres, so no rounding touches them.
    points[i] = millimetres == vtextitem::kNotANumber ? before[i] : PointsOf(millimetres);
  }
  const std::string headerBefore = PageLayoutDialTextOf(m_data->GetHeaderTitle());
  const std::string footerBefore = PageLayoutDialTextOf(m_data->GetFooterTitle());
  // Reduced to on or off, so a stored flag of 2 that is written back as 1 does not count as a
  // change.
  const bool flagsBefore[] = {m_data->GetHeaderPageNo() != 0, m_data->GetHeaderDate() != 0,
                              m_data->GetFooterPageNo() != 0, m_data->GetFooterDate() != 0};

  m_data->SetMargins(points[kTop], points[kLeft], points[kBottom], points[kRight]);
  if (m_headerPageNo) m_data->SetHeaderPageNo(m_headerPageNo->IsOn() ? 1 : 0);
  if (m_headerDate) m_data->SetHeaderDate(m_headerDate->IsOn() ? 1 : 0);
  if (m_footerPageNo) m_data->SetFooterPageNo(m_footerPageNo->IsOn() ? 1 : 0);
  if (m_footerDate) m_data->SetFooterDate(m_footerDate->IsOn() ? 1 : 0);
  if (m_headerTitle) m_data->SetHeaderTitle(m_headerTitle->GetText());
  if (m_footerTitle) m_data->SetFooterTitle(m_footerTitle->GetText());

  // Read back from the data, not from the items: a missing item leaves its value unset above, and
  // so cannot look like a change.
  const bool flagsAfter[] = {m_data->GetHeaderPageNo() != 0, m_data->GetHeaderDate() != 0,
                             m_data->GetFooterPageNo() != 0, m_data->GetFooterDate() != 0};
  // One difference is enough. If just the footer's date is switched on, margins and titles match
  // but the fourth flag differs, and the document is marked.
  const bool changed = !std::equal(std::begin(before), std::end(before), std::begin(points)) ||
                       !std::equal(std::begin(flagsBefore), std::end(flagsBefore), std::begin(flagsAfter)) ||
                       headerBefore != PageLayoutDialTextOf(m_data->GetHeaderTitle()) ||
                       footerBefore != PageLayoutDialTextOf(m_data->GetFooterTitle());
  // The layout is saved with the document: a close must know there is something to save.
  if (changed) m_data->MarkChanged(MkSharedData::kCmdChanged, nullptr);
}
