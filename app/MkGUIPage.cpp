#include "app/MkGUIPage.h"

#include <memory>

#include "app/MkDialog.h"
#include "app/MkNameTable.h"
#include "app/MkResourceMgr.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/document/MkDocumentServices.h"
#include "foundation/files/MkShellQueries.h"
#include "kit/core/vtext.h"
#include "kit/gui/vtextview.h"

VK_DEFINE_CLASS(MkGUIPage, MkDialogML)

namespace {

// Entries of the resource lists the page reads.
constexpr std::int32_t kElementCommentTitle = 10;
constexpr std::int32_t kDoctypeCommentTitle = 11;
constexpr std::int32_t kAttributeInfoTitle = 12;
constexpr std::int32_t kNoAttributes = 36;

std::string ResourceString(std::int32_t list, std::int32_t entry) {
  if (MkResourceMgr* resources = MkResourceMgr::Instance()) return resources->GetString(list, entry);
  return MkResourceLookup::String(list, entry);
}

std::string GUIPageTextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? *text : std::string();
}

std::string SuffixOf(std::int32_t kind) {
  switch (kind) {
    case MkGUIPage::kElementComment:
      return ResourceString(MkResourceLists::kGUI, kElementCommentTitle);
    case MkGUIPage::kAttributeInfo:
      return ResourceString(MkResourceLists::kGUI, kAttributeInfoTitle);
    case MkGUIPage::kDoctypeComment:
      return ResourceString(MkResourceLists::kGUI, kDoctypeCommentTitle);
    case MkGUIPage::kParseLog:
      return MkGUIPage::kParseLogSuffix;
    default:
      return {};
  }
}

}  // namespace

void MkGUIPage::Init() {
  MkDialogML::Init();
  m_kind = 0;
  m_text = nullptr;
  m_shown = nullptr;
}

void MkGUIPage::Open(MkVControl* owner, MkManager* target, MkEddData* value, std::int32_t kind) {
  m_shown = value;
  m_kind = kind;
  Setup(owner, target);
  auto* document = dynamic_cast<MkDocumentServices*>(owner);
  SetTitle(document ? document->GetTitle() : nullptr);
  if (kind == kParseLog) MkDialogML::Open();
}

void MkGUIPage::Build(MkVControl*) {
  if (BuildFromLayout(MkName(MkNameSlot::kGuiPage))) {
    m_text = vcast<vtextview>(GetDialog()->FindItem(vnameIntern(kTextItem)));
    if (m_text) m_text->SetEditable(false);
  }
  // Shown afresh: ShowObject passes over the object it shows already.
  MkEddData* value = m_shown;
  m_shown = nullptr;
  ShowObject(value);
}

void MkGUIPage::Notify(std::int32_t) {}

void MkGUIPage::SetTitle(MkHandle* title) {
  MkDialog* dialog = GetDialog();
  if (dialog) dialog->SetTitle(GUIPageTextOf(title) + SuffixOf(m_kind));
}

void MkGUIPage::AppendText(const std::string* text, bool redraw) {
  if (!text || !m_text) return;
  vtext* store = m_text->GetText();
  store->Insert(store->GetLength(), *text);
  if (redraw) Redraw();
}

void MkGUIPage::ListAttributes(MkElement* element) {
  std::string text = GUIPageTextOf(element ? element->GetName() : nullptr) + "\n ";
  auto* attributes = vcast<MkAttributeMgr>(GetTarget());
  std::unique_ptr<MkList> definitions(attributes && element ? attributes->DefinitionsForElement(element) : nullptr);
  std::int32_t counted = 0;
  if (definitions && definitions->Count() > 0) {
    MkVAREKApp* application = MkVAREKApp::Instance();
    const bool hiding = application && application->GetConfigMode() == MkShellQueries::kModeHideNames;
    for (std::int32_t p = 1, n = definitions->Count(); p <= n; ++p) {
      auto* definition = vcast<MkAttDefinition>(definitions->GetAt(p));
      if (!definition) continue;
      const std::string name = GUIPageTextOf(definition->GetName());
      if (hiding && application->HasConfigName(name)) continue;
      text += name + " : " + GUIPageTextOf(definition->GetAttachment()) + " : " +
              GUIPageTextOf(definition->GetDefaultValue()) + "\n ";
      ++counted;
    }
  }
  if (counted == 0) text += ResourceString(MkResourceLists::kAttributes, kNoAttributes);
  MkCRToLF(&text);
  SetText(&text, true);
}

void MkGUIPage::Redraw() {
  if (m_text) m_text->Invalidate();
}

void MkGUIPage::ShowObject(MkEddData* object) {
  if (object == m_shown) return;
  m_shown = object;
  if (!object) return;
  // An anonymous group stands for the element whose model holds it.
  MkEddData* node = object->IsNamed() ? object : object->EnclosingNamedNode();
  MkElement* declaration = node ? node->GetDefinition() : nullptr;
  if (m_kind == kElementComment) {
    SetTextFromHandle(declaration ? declaration->GetAttachment() : nullptr);
    Redraw();
  } else if (m_kind == kAttributeInfo) {
    ListAttributes(declaration);
  }
}

void MkGUIPage::SetTextFromHandle(const MkHandle* handle) {
  const std::string text = GUIPageTextOf(handle);
  SetText(&text, handle != nullptr);
}

void MkGUIPage::SetText(const std::string* text, bool redraw) {
  if (!m_text) return;
  vtext* store = m_text->GetText();
  store->Replace(0, store->GetLength(), text ? *text : std::string());
  if (redraw) Redraw();
}

std::string MkGUIPage::GetPageText() const {
  vtext* store = m_text ? m_text->GetText() : nullptr;
  return store ? store->GetString() : std::string();
}
