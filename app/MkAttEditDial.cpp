/*
 * Translates between the items of a window and the values the attribute manager works with. Build
 * finds the items, the getters read what the user entered, and ShowDefinition fills the same items
 * from an existing definition. The two choice lists stand for consecutive codes, so a row and a
 * code differ by a fixed base. Any item may be null, and the getters then act as if it were empty
 * or on its first choice.
 */
#include "app/MkAttEditDial.h"

#include <memory>
#include <string>

#include "views/base/MkCommands.h"
#include "app/MkDialog.h"
#include "app/MkSelectList.h"
#include "dtd/MkAttDefinition.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkAttEditDial, MkDialogML)

namespace {
// A null handle and a handle without text both read as empty, so the setters clear a field instead
// of leaving the previous attribute's text in it.
std::string AttEditDialTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}
// Parentheses count as separators too, so a group may be typed in its declared form, as in (a|b).
constexpr const char* kGroupSeparators = " \t,|()";
}  // namespace

void MkAttEditDial::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_name = m_default = m_group = nullptr;
  m_types = m_rule = nullptr;
  m_list = nullptr;
}

void MkAttEditDial::Open(MkManager* document, MkAttributeMgr* manager) {
  m_manager = manager;
  MkDialogML::Setup(vcast<MkVControl>(document), manager);
}

void MkAttEditDial::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  MkDialog* dialog = GetDialog();
  m_name = vcast<vtextitem>(dialog->FindItem(vnameIntern(kNameItem)));
  m_default = vcast<vtextitem>(dialog->FindItem(vnameIntern(kDefaultItem)));
  m_group = vcast<vtextitem>(dialog->FindItem(vnameIntern(kGroupItem)));
  m_types = vcast<vcomboPopdown>(dialog->FindItem(vnameIntern(kTypesItem)));
  m_rule = vcast<vcomboPopdown>(dialog->FindItem(vnameIntern(kRuleItem)));
  m_list = vcast<MkSelectList>(dialog->FindItem(vnameIntern(kListItem)));
  // Makes the list report its selections to ListSelected.
  if (m_list) m_list->SetObserver(this);
}

void MkAttEditDial::Notify(std::int32_t command) {
  if (command == MkCmd::kDialogActivated && m_manager) m_manager->Machine(command);
}

void MkAttEditDial::ListSelected(std::int32_t row, vinstance*) {
  // Rows below 1 are ignored; any other row number travels to the manager as the command's data.
  if (m_manager && row > 0) m_manager->Machine(MkAttributeMgr::kCmdShowDefinition, MkMake<MkMachineData>(row));
}

// An empty name is reported to the user here, so a caller that gets null needs no message of its
// own. Otherwise the new handle passes to the caller.
MkHandle* MkAttEditDial::GetName() {
  const std::string typed = m_name ? m_name->GetText() : std::string();
  if (typed.empty()) {
    MkShowMessage(kNameRequiredText);
    return nullptr;
  }
  return new MkHandle(std::string_view{typed});
}

// Choices count from 0, so row 3 gives 501 + 3 = 504. A negative row, or a missing item, falls
// back to the first code, 501.
std::int16_t MkAttEditDial::GetDeclaredValue() {
  const int row = m_types ? m_types->GetSelectedRow() : 0;
  return static_cast<std::int16_t>(kFirstDeclared + (row > 0 ? row : 0));
}

// Works as GetDeclaredValue does, from base 602: row 1 gives 603.
std::int16_t MkAttEditDial::GetDefaultKind() {
  const int row = m_rule ? m_rule->GetSelectedRow() : 0;
  return static_cast<std::int16_t>(kFirstDefaultKind + (row > 0 ? row : 0));
}

// An empty field yields a handle with empty text, not null as in GetName, because a default value
// is optional. The caller owns the handle.
MkHandle* MkAttEditDial::GetDefaultValue() {
  return new MkHandle(std::string_view{m_default ? m_default->GetText() : std::string()});
}

// Typing (red|green, red) yields red and green: the opening bracket is skipped, each name runs to
// the next separator, and the second red is dropped as a duplicate.
MkIList* MkAttEditDial::GetNameGroup() {
  const std::string typed = m_group ? m_group->GetText() : std::string();
  auto group = MkMake<MkIList>();
  for (std::size_t at = typed.find_first_not_of(kGroupSeparators); at != std::string::npos;) {
    const std::size_t end = typed.find_first_of(kGroupSeparators, at);
    std::string name = typed.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!group->HasName(name)) group->AppendName(std::make_unique<std::string>(std::move(name)));
    // When the last name runs to the end of the text, end is npos, and passing it on to at stops
    // the loop.
    at = end == std::string::npos ? end : typed.find_first_not_of(kGroupSeparators, end);
  }
  // Only a list with names is released to the caller; an empty one is freed here by its owner.
  return group->Count() > 0 ? group.release() : nullptr;
}

// A null definition leaves the items as they are, keeping whatever the user has typed.
void MkAttEditDial::ShowDefinition(MkAttDefinition* definition) {
  if (!definition) return;
  SetDeclaredValue(definition->GetDeclaredValue());
  SetDefaultKind(definition->GetDefaultKind());
  SetDefaultValue(definition->GetDefaultValue());
  SetName(definition->GetName());
}

void MkAttEditDial::SetAttributeList(MkIList* list) {
  if (m_list) m_list->SetList(list);
}

void MkAttEditDial::SetName(const MkHandle* name) {
  if (m_name) m_name->SetText(AttEditDialTextOf(name));
}

void MkAttEditDial::SetDefaultValue(const MkHandle* value) {
  if (m_default) m_default->SetText(AttEditDialTextOf(value));
}

// The reverse of GetDeclaredValue: code 504 selects row 3.
void MkAttEditDial::SetDeclaredValue(std::int16_t code) {
  if (m_types) m_types->SelectRow(code - kFirstDeclared);
}

void MkAttEditDial::SetDefaultKind(std::int16_t code) {
  if (m_rule) m_rule->SelectRow(code - kFirstDefaultKind);
}
