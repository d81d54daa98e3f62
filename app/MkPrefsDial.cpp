/*
 * Spreads a 16-bit word over toggles and a choice group and gathers it again, both ways driven by
 * the tables kToggles and kModes. SetupItems fills the items; the set command has ReadItems
 * rebuild the word and sends it to the target. Entries of m_toggles share their index with
 * kToggles.
 */
#include "app/MkPrefsDial.h"

#include <iterator>

#include "app/MkDialog.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtoggle.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkPrefsDial, MkDialogML)

void MkPrefsDial::Init() {
  MkDialogML::Init();
  m_word = 0;
  for (vtoggle*& toggle : m_toggles) toggle = nullptr;
  m_mode = nullptr;
}

void MkPrefsDial::Build(MkVControl*) {
  if (!BuildFromLayout(MkName(MkNameSlot::kPrefsDlog))) return;
  MkDialog* dialog = GetDialog();
  for (std::size_t i = 0; i < std::size(kToggles); ++i)
    m_toggles[i] = vcast<vtoggle>(dialog->FindItem(vnameIntern(kToggles[i].name)));
  m_mode = vcast<vradioGroup>(dialog->FindItem(vnameIntern(kModeItem)));
}

void MkPrefsDial::Notify(std::int32_t command) {
  if (command != MkCmd::kPrefsSet) return;
  // Read before the target is looked at, so the kept word is updated even when there is nobody to
  // send it to.
  const std::uint16_t word = ReadItems();
  if (MkManager* target = GetTarget()) target->Machine(MkCmd::kPrefsWord, MkMake<MkMachineData>(std::int32_t{word}));
}

std::uint16_t MkPrefsDial::ReadItems() {
  std::uint16_t word = 0;
  for (std::size_t i = 0; i < std::size(kToggles); ++i)
    if (m_toggles[i] && m_toggles[i]->IsOn()) word |= kToggles[i].bit;
  if (vtoggle* selected = m_mode ? m_mode->GetSelected() : nullptr) {
    for (const Item& mode : kModes)
      if (selected->GetTag() == vnameIntern(mode.name)) word |= mode.bit;
  }
  m_word = word;
  return word;
}

void MkPrefsDial::SetupItems(MkManager* target, std::uint16_t word) {
  SetTarget(target);
  m_word = word;
  for (std::size_t i = 0; i < std::size(kToggles); ++i)
    if (m_toggles[i]) m_toggles[i]->SetOn((word & kToggles[i].bit) != 0);
  if (!m_mode) return;
  vtoggle* entry = nullptr;
  // The masked pair is compared whole: 0x0060 equals just the third mode, though it shares a bit
  // with each of the others.
  for (const Item& mode : kModes)
    if ((word & kModeMask) == mode.bit) entry = m_mode->FindEntry(vnameIntern(mode.name));
  m_mode->Select(entry);
}
