/*
 * Turns a number in a text field into a command for another manager, with a popup as a second way
 * to fill that field. Picking an entry only rewrites the field, so Insert and Preview each read
 * the field afresh and pass it through the same range check. The item pointers are looked up in
 * Build and may be null, so each use tests them first.
 */
#include "app/MkOtherCharDial.h"

#include <string>

#include "app/MkDialog.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/gui/vtextitem.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"
#include "views/base/MkPopUp.h"

VK_DEFINE_CLASS(MkOtherCharDial, MkDialogML)

namespace {
// The refusal's text: list 1096, which has no dictionary of the resource
// manager's, so the fixed text stands in while the look-up answers empty.
constexpr std::int32_t kCharTextList = 1096;
constexpr std::int32_t kRefusalEntry = 19;
}  // namespace

void MkOtherCharDial::Init() {
  MkDialogML::Init();
  m_list = nullptr;
  m_popup = nullptr;
  m_value = m_preview = nullptr;
}

void MkOtherCharDial::Setup(MkManager* target, MkIList* list) {
  // Stored first because the set-up below builds the dialog, and Build hands this list to the
  // popup.
  m_list = list;
  MkDialogML::Setup(nullptr, target);
}

void MkOtherCharDial::Build(MkVControl*) {
  if (!BuildFromLayout(MkName(MkNameSlot::kOtherCharDlog))) return;
  MkDialog* dialog = GetDialog();
  m_popup = vcast<MkPopUp>(dialog->FindItem(vnameIntern(kPopupItem)));
  m_value = vcast<vtextitem>(dialog->FindItem(vnameIntern(kValueItem)));
  m_preview = vcast<vtextitem>(dialog->FindItem(vnameIntern(kPreviewItem)));
  if (m_popup) m_popup->SetChoices(GetTarget(), this, m_list, 1, MkCmd::kOcChoice);
}

void MkOtherCharDial::Notify(std::int32_t command) {
  switch (command) {
    case MkCmd::kOcInsert:
      return Insert();
    case MkCmd::kOcChoice:
      return ShowChoice(m_popup ? m_popup->SelectedIndex() : 0);
    case MkCmd::kOcPreview:
      return Preview();
    case MkCmd::kOcCancel:
      return Close();
    default:
      return;
  }
}

bool MkOtherCharDial::CheckedValue(std::int32_t& value) {
  const long typed = m_value ? m_value->GetNumber() : vtextitem::kNotANumber;
  // Tested before the narrowing cast, so a huge number cannot wrap round into the range: 255
  // passes, 256 is refused.
  if (typed >= kLowest && typed <= kHighest) {
    value = static_cast<std::int32_t>(typed);
    return true;
  }
  std::string text = MkResourceLookup::String(kCharTextList, kRefusalEntry);
  MkShowMessage(text.empty() ? kRefusalText : text);
  return false;
}

void MkOtherCharDial::Insert() {
  std::int32_t value = 0;
  if (!CheckedValue(value)) return;
  MkManager* target = GetTarget();
  if (!target) return MkBeep();
  target->Machine(MkCmd::kOcInsert, MkMake<MkMachineData>(value));
}

void MkOtherCharDial::Retarget(MkManager* target, MkIList* list) {
  // Compared before the two are overwritten below; afterwards they would look equal. A repeated
  // call with the same pair leaves the popup's choices alone.
  const bool changed = target != GetTarget() || list != m_list;
  SetTarget(target);
  m_list = list;
  if (changed && m_popup) m_popup->SetChoices(target, this, list, 1, MkCmd::kOcChoice);
}

void MkOtherCharDial::Preview() {
  std::int32_t value = 0;
  if (!CheckedValue(value)) return;
  // The count form builds exactly one byte, so code 65 gives "A" and code 0 a string of length 1,
  // not an empty one.
  if (m_preview) m_preview->SetText(std::string(1, static_cast<char>(value)));
}

void MkOtherCharDial::ShowChoice(std::int32_t position) {
  const std::int32_t code = m_list ? m_list->NumberAt(position) : 0;
  if (m_value) m_value->SetText(std::to_string(code));
}
