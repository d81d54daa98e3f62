/*
 * Edits the aliases of a list of elements through one text field for each element, placed beside
 * its row. Refresh makes missing fields and fills them from the elements, and PlaceFields then
 * lines them up with the list. Text goes back by two ways: Tab or Return in a field stores that
 * one alias and sends 1451 to the target, while Apply stores them all. Elements and their list are
 * borrowed; the fields belong to the dialog although the pane shows them.
 */
#include "app/MkUserAliasDial.h"

#include <algorithm>
#include <string>

#include "app/MkDialog.h"
#include "app/MkDialogCommand.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/gui/vpane.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vtextitem.h"
#include "views/MkListView.h"

VK_DEFINE_CLASS(MkUserAliasDial, MkDialogML)

namespace {

// An alias field: Tab or Return gives its element the alias typed.
class AliasField : public vtextitem {
 public:
  AliasField(MkUserAliasDial* dialog, MkElement* element) : m_dialog(dialog), m_element(element) {}
  bool HandleKey(const vkeystroke& key) override {
    const bool reports = key.code == vkey::kTab || key.code == vkey::kReturn;
    // Reported before the base handles the key, while the field still holds what was typed.
    if (reports) m_dialog->FieldChanged(m_element, GetText());
    return vtextitem::HandleKey(key);
  }

 private:
  MkUserAliasDial* m_dialog;  // it owns the field
  MkElement* m_element;       // the definitions'
};

const MkDialogCommand::Name kUserAliasDialButtons[] = {{"uaApply", MkEddCmd::kUaApply}};

std::string AliasText(MkElement* element) {
  // An element without an alias, an alias without text and a null element all read as an empty
  // string.
  MkHandle* alias = element ? element->GetAlias() : nullptr;
  const std::string* text = alias ? alias->GetText() : nullptr;
  return text ? *text : std::string();
}

void StoreAlias(MkElement* element, const std::string& text) {
  // Empty text is stored as null, so clearing a field takes the alias away instead of leaving an
  // empty one. The element takes over the new handle.
  element->SetAlias(text.empty() ? nullptr : MkOwner<MkHandle>(new MkHandle(text.c_str())));
}

}  // namespace

void MkUserAliasDial::Init() {
  MkDialogML::Init();
  m_elements = nullptr;
  m_listView = nullptr;
  m_scroller = nullptr;
  m_fields.clear();
}

void MkUserAliasDial::Destroy() {
  // The fields are this dialog's, not the pane's: out of the pane before either goes.
  for (auto& [element, field] : m_fields)
    if (m_scroller && field) m_scroller->RemoveItem(field.get());
  m_fields.clear();
  MkDialogML::Destroy();
}

void MkUserAliasDial::Setup(MkManager* document, MkManager* target, MkIList* elements) {
  // Set ahead of the base's Setup because Build reads the list for its entries and its first
  // fields.
  m_elements = elements;
  MkDialogML::Setup(dynamic_cast<MkVControl*>(document), target);
  MkDocumentServices* services = MkDocumentServices::Of(document);
  // Comes last, since SetTitle does nothing while there is no window. The cast picks the const
  // overload.
  SetTitle(static_cast<const MkHandle*>(services ? services->GetTitle() : nullptr));
}

void MkUserAliasDial::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  MkDialog* window = GetDialog();
  m_scroller = vcast<vpane>(window->FindItem(vnameIntern(kScrollerItem)));
  m_listView = vcast<MkListView>(window->FindItem(vnameIntern(kListItem)));
  if (m_listView) {
    m_listView->SetEntries(m_elements);
    m_listView->SetHook([this](std::int32_t row, MkListView* view) { ListSelected(row, view); });
  }
  // Ties the layout's "uaApply" button to command 1451, which Notify turns into Apply.
  MkDialogCommand::InstallOn(this, kUserAliasDialButtons, std::size(kUserAliasDialButtons));
  Refresh();
}

vtextitem* MkUserAliasDial::FieldFor(MkElement* element) const {
  // Null also comes back for a null element, as Refresh makes no field without one; ListSelected
  // relies on this.
  for (const auto& [owner, field] : m_fields)
    if (owner == element) return field.get();
  return nullptr;
}

void MkUserAliasDial::Refresh() {
  if (m_listView) m_listView->Reload();
  const std::int32_t count = m_elements ? m_elements->Count() : 0;
  for (std::int32_t row = 1; row <= count; ++row) {
    auto* element = vcast<MkElement>(m_elements->ObjectAt(row));
    if (!element) continue;
    vtextitem* field = FieldFor(element);
    if (!field) {
      // The dialog's vector owns the field and the pane gets a plain pointer, which is why Destroy
      // must take it out of the pane first.
      auto made = std::make_unique<AliasField>(this, element);
      made->Init();
      field = made.get();
      m_fields.emplace_back(element, std::move(made));
      if (m_scroller) m_scroller->AppendItem(field);
    }
    // Typing that was not applied is replaced here by the stored alias.
    field->SetText(AliasText(element));
  }
  PlaceFields();
}

void MkUserAliasDial::PlaceFields() {
  const std::int32_t count = m_elements ? m_elements->Count() : 0;
  // The pane's bounds are its content, whose y counts up from the bottom: row 1 at the top.
  if (m_scroller)
    m_scroller->SetBounds({0, 0, std::max(m_scroller->GetBounds().width, kFieldWidth), count * kRowHeight});
  for (auto& [element, field] : m_fields) {
    std::int32_t row = m_elements ? m_elements->PositionOfObject(element) : 0;
    // An element that left the list keeps its field, hidden, and gets it back if it returns.
    if (row < 1) {
      field->SetShown(false);
      continue;
    }
    field->SetShown(true);
    // With 3 rows the content is 90 high: row 1 stands at y 60, row 2 at 30 and row 3 at 0.
    field->SetBounds({0, (count - row) * kRowHeight, kFieldWidth, kRowHeight});
  }
}

void MkUserAliasDial::Apply() {
  for (auto& [element, field] : m_fields) StoreAlias(element, field->GetText());
}

void MkUserAliasDial::FieldChanged(MkElement* element, const std::string& text) {
  // Ignores an element this dialog has no field for.
  if (!element || !FieldFor(element)) return;
  StoreAlias(element, text);
  if (GetTarget()) GetTarget()->Machine(MkEddCmd::kUaApply);
}

void MkUserAliasDial::Notify(std::int32_t code) {
  switch (code) {
    case MkEddCmd::kDialogActivated:
      // The cast may give null, as not every manager is a controller; the command target then
      // stays as it was.
      if (auto* target = dynamic_cast<MkVControl*>(GetTarget())) MkShellQueries::Installed().SetCommandTarget(target);
      return;
    case MkEddCmd::kCreateAlias:
      return Refresh();
    case MkEddCmd::kUaApply:
      return Apply();
    case kFocusField:
      if (m_listView) ListSelected(m_listView->SelectedEntry(), m_listView);
      return;
    default:
      return;
  }
}

void MkUserAliasDial::ListSelected(std::int32_t row, vinstance*) {
  // List rows count from 1, so 0 means nothing is selected and no field takes the focus.
  auto* element = m_elements && row >= 1 ? vcast<MkElement>(m_elements->ObjectAt(row)) : nullptr;
  if (vtextitem* field = FieldFor(element)) field->TakeFocus();
}

void MkUserAliasDial::ShowElement(MkEddData* node) {
  MkElement* element = node ? node->GetDefinition() : nullptr;
  // Position 0 means the definition is not in the list; selection and focus then stay where they
  // are.
  std::int32_t row = element && m_elements ? m_elements->PositionOfObject(element) : 0;
  if (row < 1) return;
  if (m_listView) m_listView->SelectEntry(row);
  if (vtextitem* field = FieldFor(element)) field->TakeFocus();
}

void MkUserAliasDial::SetTitle(MkHandle* title) {
  // The cast leads to the const overload; without it this method would call itself.
  SetTitle(static_cast<const MkHandle*>(title));
}

void MkUserAliasDial::SetTitle(const MkHandle* title) {
  MkDialog* window = GetDialog();
  if (!window) return;
  const std::string* text = title ? title->GetText() : nullptr;
  // The suffix from the string list follows the document's title, or stands alone when there is
  // none.
  window->SetTitle((text ? *text : std::string()) + MkResourceLookup::String(kTitleList, kTitleEntry));
}
