#include "app/MkGUIPage.h"

#include <memory>

#include "app/MkDialog.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vtext.h"
#include "kit/gui/vtextview.h"
#include "views/base/MkNameTable.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkGUIPage, MkDialogML)

namespace {

// Entries of the resource lists the page reads.
constexpr std::int32_t kElementCommentTitle = 10;
constexpr std::int32_t kDoctypeCommentTitle = 11;
constexpr std::int32_t kAttributeInfoTitle = 12;
constexpr std::int32_t kNoComment = 15;
constexpr std::int32_t kNoAttributes = 36;
// List 1094 names the declared values CDATA (501) to NOTATION (515) from entry 2 on, and the
// default kinds #FIXED (602) to #IMPLIED (606) from entry 22 on.
constexpr std::int32_t kFirstDeclaredValueEntry = 2;
constexpr std::int32_t kFirstDefaultKindEntry = 22;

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

// "(a | b)" for the names a group or a notation attribute allows; empty without names.
std::string AllowedNames(MkAttDefinition& definition) {
  MkIList* names = definition.GetAllowedValues();
  std::string text;
  for (std::int32_t i = 1; names && i <= names->Count(); ++i)
    if (const std::string* name = names->NameAt(i)) text += (text.empty() ? "(" : " | ") + *name;
  return text.empty() ? text : text + ")";
}

// What the DTD declares for the attribute, as its declaration reads: the declared value, then
// the default ("CDATA #IMPLIED", "(yes | no) \"no\"", "NMTOKEN #FIXED \"x\"").
std::string DeclaredAs(MkAttDefinition& definition) {
  const std::int16_t declared = definition.GetDeclaredValue();
  std::string text;
  if (declared == MkDeclaredValue::kNameGroup) {
    text = AllowedNames(definition);
  } else if (declared >= MkDeclaredValue::kCData && declared <= MkDeclaredValue::kNotation) {
    text = ResourceString(MkResourceLists::kAttributes, kFirstDeclaredValueEntry + declared - MkDeclaredValue::kCData);
    if (declared == MkDeclaredValue::kNotation && !AllowedNames(definition).empty())
      text += " " + AllowedNames(definition);
  }
  const std::int16_t kind = definition.GetDefaultKind();
  std::string fallback;
  if (kind >= MkDefaultKind::kFixed && kind <= MkDefaultKind::kImplied)
    fallback = ResourceString(MkResourceLists::kAttributes, kFirstDefaultKindEntry + kind - MkDefaultKind::kFixed);
  // Only a #FIXED or a plain default has a value of the DTD's; another kind's value is the one
  // the editor starts a new element with.
  if (kind == MkDefaultKind::kFixed || kind == MkDefaultKind::kValue)
    fallback += (fallback.empty() ? "\"" : " \"") + GUIPageTextOf(definition.GetDefaultValue()) + "\"";
  if (!fallback.empty()) text += (text.empty() ? "" : " ") + fallback;
  return text;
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
      // Name, the attribute's comment, what it is declared as; a part with nothing to say is
      // left out rather than shown as an empty field.
      std::string line = name;
      for (const std::string& part : {GUIPageTextOf(definition->GetAttachment()), DeclaredAs(*definition)})
        if (!part.empty()) line += " : " + part;
      text += line + "\n ";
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
  std::string text = GUIPageTextOf(handle);
  // A comment page with nothing to show says so rather than open as an empty window.
  const bool comment = m_kind == kElementComment || m_kind == kDoctypeComment;
  if (comment && text.empty()) text = ResourceString(MkResourceLists::kGUI, kNoComment);
  SetText(&text, handle != nullptr || comment);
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
