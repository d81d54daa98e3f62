/*
 * Runs the dialog that collects a new element's name, content type and connector. Build makes the
 * window from its layout and presets the radio groups; picking a row in the list copies that
 * element's name and type into the fields. The getters translate the current selections back into
 * codes for the manager, which does the adding. Which add buttons can be used follows from whether
 * the element list is empty and whether the manager stands at the root. Apart from the list view,
 * items are looked up by name at each use, so the methods do nothing, or answer null or kNoChoice,
 * when there is no window.
 */
#include "app/MkNewElDial.h"

#include <string>

#include "app/MkDialog.h"
#include "app/MkDialogCommand.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "views/MkListView.h"

VK_DEFINE_CLASS(MkNewElDial, MkDialogML)

namespace {

const MkDialogCommand::Name kButtons[] = {
    {"nlAddBefore", MkEddCmd::kNlAddBefore}, {"nlAddAfter", MkEddCmd::kNlAddAfter},
    {"nlAddChild", MkEddCmd::kNlAddChild},   {"nlCancel", MkEddCmd::kNlCancel},
    {"nlElAtts", MkAttributeMgr::kCmdAssignAttributes},
};

// Can answer null, for want of a window or of a matching item, so every caller tests the result.
template <class T>
T* Item(MkDialogML* dialog, const char* name) {
  MkDialog* window = dialog->GetDialog();
  return window ? vcast<T>(window->FindItem(vnameIntern(name))) : nullptr;
}

// The entry of the group selected, or null.
const char* Selected(MkDialogML* dialog, const char* group) {
  auto* radios = Item<vradioGroup>(dialog, group);
  vtoggle* entry = radios ? radios->GetSelected() : nullptr;
  return entry ? entry->GetTag() : nullptr;
}

void Select(MkDialogML* dialog, const char* group, const char* entry) {
  if (auto* radios = Item<vradioGroup>(dialog, group)) radios->Select(radios->FindEntry(vnameIntern(entry)));
}

// Compares the characters, not the pointers; a null `a`, meaning nothing is selected, equals no
// entry.
bool Is(const char* a, const char* b) { return a && std::string(a) == b; }

}  // namespace

void MkNewElDial::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_elements = nullptr;
  m_listView = nullptr;
}

void MkNewElDial::Setup(MkManager* document, MkEddMgr* manager) {
  // Set before the base set-up, so that anything called from there already finds the manager.
  m_manager = manager;
  MkDialogML::Setup(dynamic_cast<MkVControl*>(document), manager);
  MkDocumentServices* services = MkDocumentServices::Of(document);
  // Comes last because SetTitle needs the window. The cast picks the const overload, which does
  // the work for both.
  SetTitle(static_cast<const MkHandle*>(services ? services->GetTitle() : nullptr));
}

void MkNewElDial::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  // With these presets an untouched dialog reads as kModelGroup and kSingle, not as kNoChoice.
  Select(this, kTypeGroup, kTypeStruct);
  Select(this, kConnectorGroup, kConnNone);
  m_listView = Item<MkListView>(this, kListItem);
  if (m_listView)
    m_listView->SetHook([this](std::int32_t row, MkListView* view) { ListSelected(row, view); });
  MkDialogCommand::InstallOn(this, kButtons, std::size(kButtons));
}

void MkNewElDial::Notify(std::int32_t command) {
  if (command == MkEddCmd::kDialogActivated) {
    UpdateButtons();
    if (GetTarget()) GetTarget()->Machine(command);
  }
}

void MkNewElDial::ListSelected(std::int32_t row, vinstance*) {
  // Before SetElementList, or for a row without an element, the fields stay as they are. Otherwise
  // the pick replaces a name already typed.
  auto* element = m_elements ? vcast<MkElement>(m_elements->ObjectAt(row)) : nullptr;
  if (!element) return;
  ShowContentType(element->GetContentType());
  ShowConnector(MkConnector::kSingle);
  MkHandle name(m_elements->NameAt(row) ? m_elements->NameAt(row)->c_str() : "");
  ShowName(&name);
}

void MkNewElDial::SetTitle(MkHandle* title) {
  SetTitle(static_cast<const MkHandle*>(title));
}

void MkNewElDial::SetTitle(const MkHandle* title) {
  MkDialog* window = GetDialog();
  if (!window) return;
  const std::string* text = title ? title->GetText() : nullptr;
  // A document titled "Report" gives "Report : Add New Element"; without a title only the suffix
  // is shown.
  window->SetTitle((text ? *text : std::string()) + kTitleSuffix);
}

// The handle is newly made and belongs to the caller. An empty field gives null, not an empty
// name.
MkHandle* MkNewElDial::GetName() {
  auto* field = Item<vtextitem>(this, kNameItem);
  if (!field || field->GetText().empty()) return nullptr;
  return new MkHandle(field->GetText().c_str());
}

// Narrower than ShowContentType: a picked element of type kMixed or kMixedGroup selects the mixed
// entry, which reads back as kPCData.
std::int32_t MkNewElDial::GetContentType() {
  const char* chosen = Selected(this, kTypeGroup);
  if (Is(chosen, kTypeEmpty)) return MkContentType::kEmpty;
  if (Is(chosen, kTypeStruct)) return MkContentType::kModelGroup;
  if (Is(chosen, kTypeMixed)) return MkContentType::kPCData;
  return kNoChoice;
}

// kSingle is the user's choice of no connector; kNoChoice means that no known entry is selected.
std::int32_t MkNewElDial::GetConnector() {
  const char* chosen = Selected(this, kConnectorGroup);
  if (Is(chosen, kConnOr)) return MkConnector::kChoice;
  if (Is(chosen, kConnSeq)) return MkConnector::kSequence;
  if (Is(chosen, kConnNone)) return MkConnector::kSingle;
  return kNoChoice;
}

void MkNewElDial::ShowContentType(std::int32_t type) {
  switch (type) {
    case MkContentType::kModelGroup:
      return Select(this, kTypeGroup, kTypeStruct);
    case MkContentType::kEmpty:
      return Select(this, kTypeGroup, kTypeEmpty);
    case MkContentType::kPCData:
    case MkContentType::kMixed:
    case MkContentType::kMixedGroup:
      return Select(this, kTypeGroup, kTypeMixed);
    default:
      // Declared content, an undeclared element or none: a model group is what the user can add
      // to.
      return Select(this, kTypeGroup, kTypeStruct);
  }
}

// Any code other than sequence or choice, kNoChoice included, shows as no connector.
void MkNewElDial::ShowConnector(std::int32_t connector) {
  if (connector == MkConnector::kSequence) return Select(this, kConnectorGroup, kConnSeq);
  if (connector == MkConnector::kChoice) return Select(this, kConnectorGroup, kConnOr);
  Select(this, kConnectorGroup, kConnNone);
}

void MkNewElDial::ShowName(const MkHandle* name) {
  auto* field = Item<vtextitem>(this, kNameItem);
  const std::string* text = name ? name->GetText() : nullptr;
  if (field) field->SetText(text ? *text : std::string());
}

void MkNewElDial::SelectRow(std::int32_t row) {
  if (m_listView) m_listView->SelectEntry(row);
}

// The list is kept by pointer, not copied, so it has to be replaced here before its owner deletes
// it. Null counts as empty for the label and buttons.
void MkNewElDial::SetElementList(MkIList* list) {
  m_elements = list;
  if (m_listView) m_listView->SetEntries(list);
  UpdateAddLabel();
}

void MkNewElDial::SetListNotify(std::int32_t on) {
  if (!m_listView) return;
  m_listView->SetNotify(on != 0);
  // The definitions may have added a row meanwhile.
  if (on) m_listView->Reload();
}

// In an empty list there is nothing to add before, so the same button offers to make the root.
void MkNewElDial::UpdateAddLabel() {
  const bool empty = !m_elements || m_elements->Count() == 0;
  if (auto* before = Item<vbutton>(this, kBeforeButton)) before->SetTitle(empty ? kRootLabel : kBeforeLabel);
  UpdateButtons();
}

void MkNewElDial::UpdateButtons() {
  auto* before = Item<vbutton>(this, kBeforeButton);
  auto* after = Item<vbutton>(this, kAfterButton);
  auto* child = Item<vbutton>(this, kChildButton);
  // All three or none: with one button missing, the others keep their state.
  if (!before || !after || !child) return;
  const bool empty = !m_elements || m_elements->Count() == 0;
  if (empty) {
    before->SetEnabled(true);
    after->SetEnabled(false);
    child->SetEnabled(false);
    return;
  }
  // A document has a single root element, so nothing can go before or after it; only a child can
  // be added there.
  const bool atRoot = m_manager && m_manager->IsAtRoot() != 0;
  before->SetEnabled(!atRoot);
  after->SetEnabled(!atRoot);
  child->SetEnabled(true);
  // The default follows what is possible: the child button at the root, the after button
  // elsewhere. The loop also clears the other two, so one default remains.
  vbutton* confirm = atRoot ? child : after;
  for (vbutton* button : {before, after, child}) button->SetDefault(button == confirm);
}
