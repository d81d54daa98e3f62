// The attribute manager: definitions, lists and links, the value checks, the commands, and the
// manager's side of the attribute window (which views it keeps, in which order, for which unit).
//
// Commands (Machine):
//   1150 the active context moved: the window follows its unit and node
//   1351 the attribute-information page; 1470 the window, the first view focused
//   1475 on to the document's entity list manager; 1509 set up for the document
//   1843 / 1850 open the edit / assign dialog; 1848 / 1849 close them
//   1844 link; 1845 unlink (nothing); 1846 delete (refused); 1847 define from the edit dialog
#include "foundation/managers/MkAttributeMgr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkCurrentPosition.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/core/vassert.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkXMLChars.h"

VK_DEFINE_CLASS(MkAttributeMgr, MkVControl)

namespace {
constexpr char kBlank = ' ';

// A null handle and a handle without text both read as an empty string, so callers need no test of
// their own.
std::string AttributeMgrTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// Lets go of the index's uses of its definitions, then of the index.
void ReleaseIndex(MkOwner<MkIList>& index) {
  if (!index) return;
  // Positions count from 1. The index holds one use of each definition in it; when giving that
  // back answers 0, nobody else uses the definition and it is deleted here. The index goes last
  // because the loop still reads it.
  for (std::int32_t p = 1, n = index->Count(); p <= n; ++p)
    if (auto* definition = vcast<MkAttDefinition>(index->ObjectAt(p));
        definition && definition->ReleaseUse() == 0)
      MkObject::Delete(definition);
  index.reset();
}
}  // namespace

// ---- life ---------------------------------------------------------------------------------------

MkAttributeMgr::MkAttributeMgr() = default;

MkAttributeMgr::MkAttributeMgr(MkAttListSet* set) {
  // Init clears m_set, so the set can be stored only after it.
  Init();
  m_set = set;
}

// A manager for a parse that makes its own set. m_set is the pointer the methods work with;
// m_ownSet only says that the manager must delete it, until TakeAttListSet or SetAttListSet ends
// that.
MkAttributeMgr::MkAttributeMgr(MkDocSyntaxMgr* syntax, MkEntityListMgr* entities)
    : MkVControl(nullptr, 0, nullptr, nullptr, nullptr, nullptr, kControlKind) {
  ClearMembers();
  m_ownSet = MkMake<MkAttListSet>();
  m_set = m_ownSet.get();
  // Replaces the kFirstIndexExisting that ClearMembers stored: this set is new and empty, so
  // numbering may begin at the start for fresh sets.
  m_nextIndex = kFirstIndexFresh;
  m_syntax = syntax;
  m_entities = entities;
  m_parse = 1;
}

// A manager for a parse that works on a set owned elsewhere: m_ownSet stays empty, so Destroy
// leaves the set alone, and numbering starts at kFirstIndexExisting.
MkAttributeMgr::MkAttributeMgr(MkAttListSet* set, MkDocSyntaxMgr* syntax, MkEntityListMgr* entities)
    : MkVControl(nullptr, 0, nullptr, nullptr, nullptr, nullptr, kControlKind) {
  ClearMembers();
  m_set = set;
  m_syntax = syntax;
  m_entities = entities;
  m_parse = 1;
}

// The manager of an open document. m_parse stays 0 and m_set stays null until SetUpForDocument
// fetches the set from the DTD model, either on the parse-complete command or when the first list
// is added.
MkAttributeMgr::MkAttributeMgr(MkManager* document, std::intptr_t key, MkSharedData* model, MkVControl* owner,
                               MkDataDoc* documentData)
    : MkVControl(document, key, model, nullptr, nullptr, owner, kControlKind) {
  ClearMembers();
  m_documentData = documentData;
  // Destroy takes this registration back, so the document data does not go on calling a manager
  // that is gone.
  if (documentData) documentData->AddClient(kControlKind, this);
}

void MkAttributeMgr::Init() {
  MkVControl::Init();
  ClearMembers();
}

// Meant for a manager that holds nothing yet: it overwrites the name index without giving back the
// uses of its definitions, which is the work of ReleaseIndex. It leaves an empty index rather than
// null, because the other methods use m_nameIndex without a test.
void MkAttributeMgr::ClearMembers() {
  m_currentUnit = nullptr;
  m_currentUnitLife = {};
  m_documentData = nullptr;
  m_set = nullptr;
  m_ownSet = nullptr;
  m_nextIndex = kFirstIndexExisting;
  m_syntax = nullptr;
  m_entities = nullptr;
  m_infoPage = nullptr;
  m_parse = 0;
  m_assignDialog = nullptr;
  m_editDialog = nullptr;
  m_nameIndex = MkMake<MkIList>();
  m_namesCount = -1;
  m_window = nullptr;
}

// The views and dialogs go first, while the name index handed to the dialogs still exists. The
// members are set back to null on the way, so a second call finds nothing left to release here.
void MkAttributeMgr::Destroy() {
  DeleteValueViews();
  m_editDialog.reset();
  m_assignDialog.reset();
  m_infoPage.reset();
  m_window.reset();
  ReleaseIndex(m_nameIndex);
  m_namesCount = -1;
  m_ownSet.reset();
  m_set = nullptr;
  if (m_documentData) m_documentData->RemoveClient(this);
  m_documentData = nullptr;
  m_currentUnit = nullptr;
  m_currentUnitLife = {};
  MkVControl::Destroy();
}

// Afterwards the manager owns no set: an own set other than the given one is deleted, and the
// given one is only pointed to. Its owner must keep it for as long as the manager uses it.
void MkAttributeMgr::SetAttListSet(MkAttListSet* set) {
  VAREK_ASSERT(!m_ownSet || m_ownSet.get() == m_set);
  // The manager's own set stays alive when it is the one handed in.
  if (m_ownSet.get() == set) static_cast<void>(m_ownSet.release());
  m_ownSet.reset();
  m_set = set;
}

// If the manager made the set, the caller now has to delete it. m_set keeps pointing to it, so the
// manager can go on working with the set while the caller keeps it alive.
MkAttListSet* MkAttributeMgr::TakeAttListSet() {
  VAREK_ASSERT(!m_ownSet || m_ownSet.get() == m_set);
  static_cast<void>(m_ownSet.release());
  return m_set;
}

// A parse uses the manager it was given at construction. An open document is asked anew on each
// call, so nothing stored here can go stale; without document services the answer is null.
MkEntityListMgr* MkAttributeMgr::EntityListMgr() const {
  if (m_parse) return m_entities;
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  return document ? document->GetEntityListMgr() : nullptr;
}

MkEddInfo* MkAttributeMgr::DTDModel() const {
  return m_documentData ? m_documentData->GetDTDModel() : nullptr;
}

MkDataDSU* MkAttributeMgr::RootUnit() const {
  return m_documentData ? m_documentData->GetRootUnit() : nullptr;
}

// ---- commands -----------------------------------------------------------------------------------

void MkAttributeMgr::Machine(std::int32_t command) {
  switch (command) {
    case kCmdContextChanged:
      // The model is held as shared data, which is unrelated to MkCurrentPosition; only a dynamic
      // cast finds the position side of an object that derives from both.
      if (auto* position = dynamic_cast<MkCurrentPosition*>(GetModel()))
        SetCurrentUnit(position->GetCurrentUnit(), position->GetCurrentDefinition());
      return;
    case kCmdAttributeInfo:
      OpenAttributeInfo();
      return;
    case kCmdShowAttributes:
      ShowAttributes();
      FocusNextView(nullptr);
      return;
    case kCmdLinkValueChanged:
      if (MkEntityListMgr* entities = EntityListMgr()) entities->Machine(kCmdLinkValueChanged);
      return;
    case kCmdParseComplete:
      SetUpForDocument();
      return;
    case kCmdEditAttributes:
      OpenEditDialog();
      return;
    case kCmdLink:
      LinkAttribute();
      return;
    case kCmdUnlink:
      UnlinkAttribute();
      return;
    case kCmdDelete:
      DeleteAttribute();
      return;
    case kCmdAdd:
      AddAttribute();
      return;
    case kCmdCloseEdit:
      if (m_editDialog) m_editDialog->Close();
      return;
    case kCmdCloseAssign:
      if (m_assignDialog) m_assignDialog->Close();
      return;
    case kCmdAssignAttributes:
      OpenAssignDialog();
      return;
    default:
      return;
  }
}

void MkAttributeMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // The view that sent the command, or null without data or when its object is no control;
  // FocusNextView then starts at the first view.
  auto* view = data ? vcast<MkVControl>(data->GetObject()) : nullptr;
  switch (command) {
    case kCmdValueChanged:
      if (MkDataDSU* unit = GetCurrentUnit()) {
        unit->MarkChanged(kCmdValueChanged, nullptr);
        // This manager is left out because it is the one passing the change on; the unit's other
        // clients are told.
        unit->MachineToClients(this, kCmdValueChanged);
      }
      FocusNextView(view);
      return;
    case kCmdShowDefinition:
      if (m_editDialog && data)
        if (auto* definition = vcast<MkAttDefinition>(m_nameIndex->ObjectAt(data->GetNumber())))
          m_editDialog->ShowDefinition(definition);
      return;
    case kCmdParseComplete:
      data.reset();
      Machine(kCmdParseComplete);
      return;
    case kCmdValueKept:
      FocusNextView(view);
      return;
    default:
      return;
  }
}

void MkAttributeMgr::SetTitle(MkHandle* title) {
  if (m_window) m_window->SetTitle(title);
  if (m_infoPage) m_infoPage->SetTitle(title);
}

void MkAttributeMgr::SetUpForDocument() {
  MkEddInfo* model = DTDModel();
  if (model) {
    MkAttListSet* set = model->GetAttListSet();
    // A model without a set gets a new one and becomes its owner; it is read back because the
    // local owner was moved away. The current name index is kept, so names defined before this
    // still count as taken.
    if (!set) {
      model->SetAttListSet(MkMake<MkAttListSet>());
      set = model->GetAttListSet();
      SetAttListSet(set);
    } else {
      SetAttListSet(set);
      // Definitions read with the document become known by name here, so a new attribute cannot
      // repeat one of them.
      ReplaceNameIndex(MkAdopt(set->NameIndex()));
    }
  }
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  if (document) m_syntax = document->GetDocSyntaxMgr();
}

// ---- definitions and lists ------------------------------------------------------------------

void MkAttributeMgr::ReplaceNameIndex(MkOwner<MkIList> index) {
  ReleaseIndex(m_nameIndex);
  // A null argument gives an empty index, which keeps m_nameIndex usable without a test.
  m_nameIndex = index ? std::move(index) : MkMake<MkIList>();
  // No index has a count of -1, so the next NameIndexHas rebuilds its names even if the new index
  // happens to have the address and count of the old one.
  m_namesCount = -1;
  for (std::int32_t p = 1, n = m_nameIndex->Count(); p <= n; ++p)
    if (auto* definition = vcast<MkAttDefinition>(m_nameIndex->ObjectAt(p))) definition->AddUse();
}

// The names are kept in a set so that a question does not walk the index. They are read again when
// the index object or its count differs from what was noted; a change that keeps both, such as a
// renamed entry, has to set m_namesCount to -1 to be seen.
bool MkAttributeMgr::NameIndexHas(std::string_view name) {
  // The index compares names up to a zero byte.
  auto key = [](std::string_view text) { return text.substr(0, text.find('\0')); };
  const std::int32_t count = m_nameIndex->Count();
  if (m_namesOf != m_nameIndex.get() || m_namesCount != count) {
    m_indexedNames.clear();
    for (std::int32_t p = 1; p <= count; ++p)
      if (MkItem* entry = m_nameIndex->EntryAt(p); entry && entry->GetName())
        m_indexedNames.emplace(key(*entry->GetName()));
    m_namesOf = m_nameIndex.get();
    m_namesCount = count;
  }
  return m_indexedNames.contains(std::string(key(name)));
}

void MkAttributeMgr::IndexDefinition(MkAttDefinition* definition) {
  std::string name = AttributeMgrTextOf(definition->GetName());
  // The first definition of a name keeps the entry. A later one of the same name gets neither an
  // entry nor a use from the index.
  if (NameIndexHas(name)) return;
  // Must come before the name is moved into the new item below, which may leave the string empty.
  m_indexedNames.emplace(name.substr(0, name.find('\0')));
  m_nameIndex->Append(new MkItem(std::make_unique<std::string>(std::move(name)), definition));
  // NameIndexHas has just brought the noted count up to date, so counting the new entry along
  // keeps the set of names valid and spares a rebuild for each definition.
  ++m_namesCount;
  definition->AddUse();
}

// Makes the definition without asking whether the name is free; DefineAttributeWithGroup does that
// for callers that need it. A repeated name still gives a definition, but one the name index does
// not list.
MkAttDefinition* MkAttributeMgr::NewAttDefWithGroup(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                                    MkHandle* value, MkIList* group) {
  // Above every index the set holds: a definition read from a stored document keeps its index.
  std::uint16_t index = m_set ? m_set->NextAttributeIndex(m_nextIndex) : m_nextIndex;
  // The next search starts one above the index just used: after 7 it starts at 8.
  m_nextIndex = static_cast<std::uint16_t>(index + 1);
  auto* definition = new MkAttDefinition(index, name, declared, kind, value, group);
  IndexDefinition(definition);
  return definition;
}

MkAttDefinition* MkAttributeMgr::NewAttDef(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                           MkHandle* value) {
  return NewAttDefWithGroup(name, declared, kind, value, nullptr);
}

MkAttList* MkAttributeMgr::NewAttList() {
  MkOwner<MkAttList> list = MkMake<MkAttList>();
  // The plain pointer is taken before the owner is moved away, since the list is filled by the
  // caller after it has joined the set.
  MkAttList* made = list.get();
  AddAttList(std::move(list));
  // Without a set AddAttList has let the list go at its end, so the pointer must not be handed
  // out.
  return m_set ? made : nullptr;
}

void MkAttributeMgr::AddAttList(MkOwner<MkAttList> list) {
  // In an open document the set may not have been fetched yet. A parse got its set at construction
  // and has no document to set up for.
  if (!m_set && !m_parse) SetUpForDocument();
  if (m_set) m_set->AddList(std::move(list));
}

MkAttDefinition* MkAttributeMgr::DefineAttribute(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                                 MkHandle* value) {
  return DefineAttributeWithGroup(name, declared, kind, value, nullptr);
}

// Takes over name, value and group whatever the outcome: they go on to the new definition or are
// deleted here, so a caller must not use or delete them after a null answer.
MkAttDefinition* MkAttributeMgr::DefineAttributeWithGroup(MkHandle* name, std::int16_t declared,
                                                          std::int16_t kind, MkHandle* value,
                                                          MkIList* group) {
  // A name is taken when the name index has it (also a definition not linked yet) or any list.
  bool taken =
      name && (NameIndexHas(AttributeMgrTextOf(name)) || (m_set && m_set->AttributeByName(name)));
  if (!name || taken) {
    // Only a taken name is told to the user; a missing name is refused silently.
    if (taken) MkShowMessage(kNoChangeText);
    MkObject::Delete(name);
    MkObject::Delete(value);
    MkIList::DeleteList(group);
    return nullptr;
  }
  return NewAttDefWithGroup(name, declared, kind, value, group);
}

MkAttDefinition* MkAttributeMgr::AddAttribute() {
  if (!m_editDialog) return nullptr;
  MkHandle* name = m_editDialog->GetName();
  // Asked before the default value and the group are fetched, so nothing has to be deleted when
  // the name is missing.
  if (!name) return nullptr;
  std::int16_t declared = m_editDialog->GetDeclaredValue();
  std::int16_t kind = m_editDialog->GetDefaultKind();
  MkHandle* value = m_editDialog->GetDefaultValue();
  MkAttDefinition* definition = nullptr;
  // These two declared values list their permitted names, so only here is the dialog asked for a
  // group.
  if (declared == MkDeclaredValue::kNotation || declared == MkDeclaredValue::kNameGroup) {
    // A group without a name would write a declaration that reads back as an error.
    MkIList* group = m_editDialog->GetNameGroup();
    if (!group || group->Count() == 0) {
      MkShowMessage(kEmptyGroupText);
      // The three objects have not been handed on yet, so this early way out has to delete them
      // itself; in the calls below DefineAttributeWithGroup does it.
      MkObject::Delete(name);
      MkObject::Delete(value);
      MkIList::DeleteList(group);
      return nullptr;
    }
    definition = DefineAttributeWithGroup(name, declared, kind, value, group);
  } else
    definition = DefineAttribute(name, declared, kind, value);
  if (definition) {
    // The dialogs' lists read the index again, so the new row shows at once.
    m_editDialog->SetAttributeList(m_nameIndex.get());
    if (m_assignDialog) m_assignDialog->SetAttributeList(m_nameIndex.get());
    OnAttributeDefined();
  }
  return definition;
}

void MkAttributeMgr::DeleteAttribute() {
  MkShowMessage(kNoDeleteText);
}

// Linking keeps what the units hold: each unit of the element keeps its values and gains the
// new definition's default. The same attribute linked twice would give the units two values of
// one attribute, so a second link is refused.
void MkAttributeMgr::LinkAttribute() {
  if (!m_assignDialog) return;
  auto [attributeRow, elementRow] = m_assignDialog->GetSelection();
  // Rows count from 1, so 0 or less means that nothing is selected. Both an attribute and an
  // element are needed for a link.
  if (attributeRow <= 0 || elementRow <= 0) return;
  auto* definition = vcast<MkAttDefinition>(m_nameIndex->ObjectAt(attributeRow));
  MkEddInfo* model = DTDModel();
  // The element row is a position in this list, the same one OpenAssignDialog gives to the dialog.
  MkIList* elements = model ? model->GetNamedElements() : nullptr;
  auto* element = elements ? vcast<MkElement>(elements->ObjectAt(elementRow)) : nullptr;
  if (!definition || !element) return;
  // The list is made for this call and deleted with the pointer; the definitions in it belong
  // elsewhere.
  std::unique_ptr<MkList> linked(DefinitionsForElement(element));
  for (std::int32_t p = 1, n = linked ? linked->Count() : 0; p <= n; ++p) {
    auto* held = vcast<MkAttDefinition>(linked->GetAt(p));
    // Names are compared, not pointers: two separate definitions of one name would still be the
    // same attribute to the element.
    if (held && held->GetName() && held->GetName()->Equals(definition->GetName())) {
      MkShowMessage(kLinkedText);
      return;
    }
  }
  // Each link gets a list of its own with one attribute and one element, so lists shared with
  // other elements are not altered.
  MkAttList* list = NewAttList();
  if (!list) return;
  list->AddAttribute(definition);
  list->AddElement(element);
  element->SetHasAttributes(1);
  if (MkDataDSU* root = RootUnit()) {
    // The list must be complete by now, because the units take their new defaults from the set.
    // The editor is told last, so it draws the rebuilt attributes.
    root->RebuildAttributes(m_set, element);
    MkDocumentServices* document = MkDocumentServices::Of(GetId());
    if (MkManager* editor = document ? document->GetEditMgr() : nullptr) editor->Machine(kCmdRedisplay);
  }
}

void MkAttributeMgr::OpenEditDialog() {
  // The dialog is kept after its first opening, so a second command brings the same one to the
  // front. The factory may also answer null, and then nothing is opened.
  if (m_editDialog) {
    m_editDialog->Show();
    m_editDialog->Raise();
    return;
  }
  m_editDialog.reset(MkAttributeDialogs::Installed().NewEditDialog(GetId(), this));
  if (!m_editDialog) return;
  m_editDialog->SetAttributeList(m_nameIndex.get());
  m_editDialog->Show();
}

void MkAttributeMgr::OpenAssignDialog() {
  if (m_assignDialog) {
    m_assignDialog->Show();
    m_assignDialog->Raise();
    return;
  }
  m_assignDialog.reset(MkAttributeDialogs::Installed().NewAssignDialog(GetId(), this));
  if (!m_assignDialog) return;
  // LinkAttribute reads the selected rows as positions in this index and in the model's named
  // elements, so the dialog must be given these same lists.
  m_assignDialog->SetAttributeList(m_nameIndex.get());
  MkEddInfo* model = DTDModel();
  m_assignDialog->SetElementList(model ? model->GetNamedElements() : nullptr);
  m_assignDialog->Show();
}

// ---- lookups ------------------------------------------------------------------------------------

MkAttListSet* MkAttributeMgr::GetAttListSet() {
  return m_set;
}

MkAttDefinition* MkAttributeMgr::AttributeByIndex(std::uint16_t index) {
  return m_set ? m_set->AttributeByIndex(index) : nullptr;
}

MkAttList* MkAttributeMgr::ListForElement(const MkElement* element) {
  return m_set ? m_set->ListForElement(element) : nullptr;
}

void MkAttributeMgr::AppendDefinitions(const MkElement* element, std::vector<MkAttDefinition*>& out) {
  if (m_set && element) m_set->AppendDefinitions(element, out);
}

MkList* MkAttributeMgr::DefinitionsForElement(const MkElement* element) {
  return m_set && element ? m_set->DefinitionsForElement(element) : nullptr;
}

MkAttDefinition* MkAttributeMgr::AttributeOfElement(const MkElement* element, const MkHandle* name) {
  // No set, no element list and no such name all end in null, so the caller cannot tell them
  // apart.
  MkAttList* list = ListForElement(element);
  return list ? list->AttributeByName(name) : nullptr;
}

MkList* MkAttributeMgr::DefinitionsForNode(MkEddData* node) {
  return node ? DefinitionsForElement(node->GetDefinition()) : nullptr;
}

MkList* MkAttributeMgr::DefaultInstances(const MkElement* element, const MkValueInUse& inUse) {
  return m_set ? m_set->DefaultInstances(element, inUse) : nullptr;
}

// ---- value checks -------------------------------------------------------------------------------

std::int16_t MkAttributeMgr::CheckValueForDefinition(MkHandle* value, MkAttDefinition* definition) {
  if (!definition) return kValid;
  // A name group is the one case that needs the definition itself, since the permitted names are
  // stored there. The other checks depend on the declared value alone.
  if (definition->GetDeclaredValue() == MkDeclaredValue::kNameGroup) return CheckNameGroup(value, definition);
  return CheckValue(value, definition->GetDeclaredValue());
}

std::int16_t MkAttributeMgr::CheckValue(MkHandle* value, std::int32_t declaredValue) {
  switch (declaredValue) {
    case MkDeclaredValue::kCData:
      return CheckCDATA(value);
    case MkDeclaredValue::kEntity:
      return CheckEntity(value);
    case MkDeclaredValue::kEntities:
      return CheckTokenList(MkDeclaredValue::kEntities, value);
    case MkDeclaredValue::kId:
      return CheckID(value);
    case MkDeclaredValue::kIdRef:
      return CheckIDREF(value);
    case MkDeclaredValue::kIdRefs:
      return CheckTokenList(MkDeclaredValue::kIdRefs, value);
    case MkDeclaredValue::kName:
      return CheckName(value);
    case MkDeclaredValue::kNames:
      return CheckNames(value);
    case MkDeclaredValue::kNmToken:
      return CheckNameToken(value);
    case MkDeclaredValue::kNmTokens:
      return CheckNameTokens(value);
    case MkDeclaredValue::kNumber:
      return CheckNumber(value);
    case MkDeclaredValue::kNumbers:
      return CheckNumbers(value);
    case MkDeclaredValue::kNuToken:
      return CheckNumberToken(value);
    case MkDeclaredValue::kNuTokens:
      return CheckNumberTokens(value);
    case MkDeclaredValue::kNotation:
      return CheckNotation(value);
    // Without its definition no group is at hand.
    case MkDeclaredValue::kNameGroup:
      return CheckNameGroup(value, nullptr);
    default:
      return kValid;
  }
}

// Without a syntax manager (a document not read yet), or with one that has no syntax (a
// document whose model brought none), there is nothing to check against.
bool MkAttributeMgr::HasSyntaxToCheck() const {
  return m_syntax && m_syntax->GetDocSyntax();
}

namespace {

// A name, or a name token, by XML's rules. XML drops the blanks at either end of a tokenized
// value, so they do not count here.
std::int16_t XMLNameCheck(std::string_view text, bool token) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return MkDocSyntaxMgr::kEmpty;
  // With " ab " the first letter is at 1 and the last at 2, so 2 + 1 - 1 = 2 characters are kept:
  // "ab".
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const std::uint32_t code = MkXMLChars::Decode(text, at, length);
    // A length of 0 means no character could be decoded. It is refused here, also because the loop
    // could not move on.
    if (length == 0) return MkDocSyntaxMgr::kBadChar;
    // Only the first character of a name has the narrower rule: "1a" is refused as a name and
    // accepted as a name token.
    const bool allowed = at == 0 && !token ? MkXMLChars::IsNameStartChar(code) : MkXMLChars::IsNameChar(code);
    if (!allowed) return MkDocSyntaxMgr::kBadChar;
    at += length;
  }
  return MkAttributeMgr::kValid;
}

std::int16_t XMLNameListCheck(std::string_view text, bool tokens) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return MkDocSyntaxMgr::kEmpty;
  for (std::size_t at = 0; at < text.size();) {
    // For "a  b" the ends are 1, 2 and 4: the token "a", an empty stretch that is skipped, and
    // "b". After the last token find gives npos, which min turns into the text's size.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at)
      if (const std::int16_t result = XMLNameCheck(text.substr(at, end - at), tokens); result != MkAttributeMgr::kValid)
        return result;
    at = end + 1;
  }
  return MkAttributeMgr::kValid;
}

}  // namespace

// Not the opposite of HasSyntaxToCheck: without a syntax manager both are false, and names then
// pass unchecked.
bool MkAttributeMgr::ChecksXMLNames() const {
  // An XML document has no SGML syntax of its own to check its names by: XML's rules hold. The
  // parse keeps its own checks.
  return !m_parse && m_syntax && !m_syntax->GetDocSyntax();
}

// The check is passed as a member pointer so that names, tokens and numbers share one treatment of
// XML documents, absent syntax and null values.
std::int16_t MkAttributeMgr::SyntaxCheck(MkHandle* value,
                                         std::int16_t (MkDocSyntaxMgr::*check)(MkHandle*, std::int32_t)) {
  if (ChecksXMLNames()) {
    // XML has no number values: those of a DTD written for SGML take any text there.
    if (check != &MkDocSyntaxMgr::CheckName && check != &MkDocSyntaxMgr::CheckNameToken) return kValid;
    return XMLNameCheck(AttributeMgrTextOf(value), check == &MkDocSyntaxMgr::CheckNameToken);
  }
  if (!HasSyntaxToCheck()) return kValid;
  // A missing value is checked as empty text, so the syntax manager is not handed a null and can
  // judge emptiness by its own rules.
  MkHandle empty("");
  return (m_syntax->*check)(value ? value : &empty, 1);
}

std::int16_t MkAttributeMgr::SyntaxListCheck(MkHandle* value, std::int32_t code) {
  if (ChecksXMLNames()) {
    // The list form of the rule in SyntaxCheck: for XML only lists of names and name tokens are
    // checked, while number lists pass.
    if (code != MkDocSyntaxMgr::kNames && code != MkDocSyntaxMgr::kNameTokens) return kValid;
    return XMLNameListCheck(AttributeMgrTextOf(value), code == MkDocSyntaxMgr::kNameTokens);
  }
  if (!HasSyntaxToCheck()) return kValid;
  MkHandle empty("");
  MkHandle* failing = nullptr;
  std::int16_t result = m_syntax->CheckTokenList(value ? value : &empty, code, &failing, 1, nullptr);
  // The check can hand back the token that failed. Only the result is wanted here, so the token is
  // deleted; it stays null when nothing failed.
  MkObject::Delete(failing);
  return result;
}

std::int16_t MkAttributeMgr::CheckCDATA(MkHandle* value) {
  if (!HasSyntaxToCheck() || !value) return kValid;
  return m_syntax->CheckSignificantText(value);
}

std::int16_t MkAttributeMgr::CheckEntity(MkHandle* value) {
  MkEntityListMgr* entities = EntityListMgr();
  // An entity value must name something that exists, so a missing manager, a null and an empty
  // value are refused, where the name checks would let a missing syntax pass.
  if (!entities || !value || !value->IsNotEmpty()) return kErrNoSuchEntity;
  MkEntity* entity = entities->FindEntity(value, MkEntity::kKindGeneral);
  // The second search covers an entity that the first does not find but the current set holds.
  // Either hit is enough.
  if (!entity) entity = entities->FindInCurrentSet(value, MkEntity::kKindGeneral);
  return entity ? kValid : kErrNoSuchEntity;
}

// In a document an ID is accepted only as the unit's own: a value another unit holds as its ID
// would make two units answer to one reference.
std::int16_t MkAttributeMgr::CheckID(MkHandle* value) {
  // A manager made for a parse has no document data and so no units to search; only the form of
  // the name is checked.
  if (m_parse) return CheckName(value);
  MkDataDSU* root = RootUnit();
  if (root && value && value->IsNotEmpty()) {
    MkSearchResult hit = root->FindByIdValue(value, 0);
    // Finding the value at the current unit means that its own ID was entered again, which is
    // valid. A value found nowhere is new and goes on to the check of its form.
    if (hit.IsHit()) return hit.unit == GetCurrentUnit() ? kValid : kErrIdTaken;
  }
  return CheckName(value);
}

std::int16_t MkAttributeMgr::CheckIDREF(MkHandle* value) {
  if (m_parse) return CheckName(value);
  MkDataDSU* root = RootUnit();
  // The reverse of CheckID: a reference needs a unit that holds the value, so without units or
  // without a value it is refused.
  if (!root || !value || !value->IsNotEmpty()) return kErrNoSuchId;
  return root->FindByIdValue(value, 0).IsHit() ? kValid : kErrNoSuchId;
}

std::int16_t MkAttributeMgr::CheckTokenList(std::int32_t code, MkHandle* value, MkHandle** failingToken) {
  std::string text = AttributeMgrTextOf(value);
  std::size_t at = 0;
  // The scan stands on the blank after each token: a blank at the end leaves an empty token.
  do {
    while (at < text.size() && text[at] == kBlank) ++at;
    std::size_t start = at;
    while (at < text.size() && text[at] != kBlank) ++at;
    MkHandle token(std::string_view(text).substr(start, at - start));
    // With "a b " the rounds see "a", "b" and an empty token, and an empty value also gets one
    // round. CheckEntity refuses the empty token, and so does CheckIDREF in an open document.
    std::int16_t result = code == MkDeclaredValue::kEntities ? CheckEntity(&token) : CheckIDREF(&token);
    if (result != kValid) {
      // The caller owns this copy. The pointer is written only on failure, so it should be null
      // beforehand if the caller tests it.
      if (failingToken) *failingToken = token.Clone();
      return result;
    }
  } while (at < text.size());
  return kValid;
}

std::int16_t MkAttributeMgr::CheckName(MkHandle* value) {
  return SyntaxCheck(value, &MkDocSyntaxMgr::CheckName);
}

std::int16_t MkAttributeMgr::CheckNames(MkHandle* value) {
  return SyntaxListCheck(value, MkDocSyntaxMgr::kNames);
}

std::int16_t MkAttributeMgr::CheckNameToken(MkHandle* value) {
  return SyntaxCheck(value, &MkDocSyntaxMgr::CheckNameToken);
}

std::int16_t MkAttributeMgr::CheckNameTokens(MkHandle* value) {
  return SyntaxListCheck(value, MkDocSyntaxMgr::kNameTokens);
}

std::int16_t MkAttributeMgr::CheckNotation(MkHandle* value) {
  // Only the form of the name is checked here; whether it belongs to the attribute's group is not
  // asked.
  return CheckName(value);
}

std::int16_t MkAttributeMgr::CheckNumber(MkHandle* value) {
  return SyntaxCheck(value, &MkDocSyntaxMgr::CheckNumber);
}

std::int16_t MkAttributeMgr::CheckNumbers(MkHandle* value) {
  return SyntaxListCheck(value, MkDocSyntaxMgr::kNumbers);
}

std::int16_t MkAttributeMgr::CheckNumberToken(MkHandle* value) {
  return SyntaxCheck(value, &MkDocSyntaxMgr::CheckNumberToken);
}

std::int16_t MkAttributeMgr::CheckNumberTokens(MkHandle* value) {
  return SyntaxListCheck(value, MkDocSyntaxMgr::kNumberTokens);
}

std::int16_t MkAttributeMgr::CheckNameGroup(MkHandle* value, MkAttDefinition* definition) {
  MkIList* group = definition ? definition->GetNameGroup() : nullptr;
  // Without a definition or with an empty group there are no names to compare with, so the value
  // passes.
  if (!group || group->Count() == 0) return kValid;
  return group->HasName(AttributeMgrTextOf(value)) ? kValid : kErrNotInGroup;
}

std::int32_t MkAttributeMgr::CheckEntityName(const MkHandle* value) {
  // Turns the result round for callers that want yes or no: kValid becomes 1 and an error code 0.
  // The cast only fits the const value to the check's parameter.
  return CheckEntity(const_cast<MkHandle*>(value)) == kValid;
}

std::int32_t MkAttributeMgr::CheckEntityNames(const MkHandle* value) {
  return CheckTokenList(MkDeclaredValue::kEntities, const_cast<MkHandle*>(value)) == kValid;
}

std::int32_t MkAttributeMgr::CheckIdref(const MkHandle* value) {
  return CheckIDREF(const_cast<MkHandle*>(value)) == kValid;
}

std::int32_t MkAttributeMgr::CheckIdrefs(const MkHandle* value) {
  return CheckTokenList(MkDeclaredValue::kIdRefs, const_cast<MkHandle*>(value)) == kValid;
}

// ---- the attribute window -------------------------------------------------------------------

MkVControl* MkAttributeMgr::ValueView(std::int32_t position) const {
  return OwnedAt(position);
}

void MkAttributeMgr::DeleteValueViews() {
  // The first view is taken each time because removing it moves the others up. The loop ends when
  // position 1 answers null.
  while (MkVControl* view = ValueView(1)) {
    // Taken out of the owned list before it is deleted, so the list does not keep a pointer to a
    // view that is gone.
    RemoveOwned(view);
    view->DeleteSelf();
  }
}

void MkAttributeMgr::DropOrphanedViews() {
  // Runs from the end because a removal shifts only the later positions, which have been visited:
  // with three views, removing the second leaves the first where it was.
  for (std::int32_t p = OwnedCount(); p >= 1; --p) {
    MkVControl* view = ValueView(p);
    // A view without a model has no attribute left to show.
    if (!view || view->GetModel()) continue;
    RemoveOwned(view);
    view->DeleteSelf();
  }
}

void MkAttributeMgr::EnsureAttributeWindow() {
  if (m_window) return;
  m_window.reset(MkAttributeDialogs::Installed().NewWindow(GetId(), this));
  if (!m_window) return;
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  m_window->SetTitle(document ? document->GetTitle() : nullptr);
  m_window->Show();
  // The views are made by the window, so a unit that became current while there was no window gets
  // its views only now.
  BuildValueViews(GetCurrentUnit());
}

void MkAttributeMgr::ShowAttributes() {
  EnsureAttributeWindow();
  if (!m_window) return;
  LayoutValueViews();
  m_window->Show();
}

void MkAttributeMgr::BuildValueViews(MkDataDSU* unit) {
  // Without a window SetCurrentUnit still records the unit but makes no views;
  // EnsureAttributeWindow catches up on them later.
  if (!m_window) return;
  DeleteValueViews();
  MkList* instances = unit ? unit->GetAttributes() : nullptr;
  for (std::int32_t p = 1, n = instances ? instances->Count() : 0; p <= n; ++p) {
    auto* instance = vcast<MkAttInst>(instances->GetAt(p));
    MkVControl* view = instance ? m_window->NewValueView(instance) : nullptr;
    // Added at the end, so the views stand in the order of the unit's attributes, which is also
    // the order of layout and focus.
    if (view) InsertOwned(OwnedCount() + 1, kValueViewKind, view);
  }
}

void MkAttributeMgr::LayoutValueViews() {
  if (!m_window) return;
  DropOrphanedViews();
  std::int32_t height = 0;
  std::int32_t width = 0;
  // First pass: each view is placed below the ones before it. Heights of 20 and 30 put the second
  // view at 20 and give a total of 50; the width is that of the widest view.
  for (std::int32_t p = 1; MkVControl* view = ValueView(p); ++p) {
    vsize size = view->PlaceItems(0, height);
    height += size.height;
    if (size.width > width) width = size.width;
  }
  // The total is known only after the first pass, so telling the views the height takes a second
  // one.
  for (std::int32_t p = 1; MkVControl* view = ValueView(p); ++p) view->ApplyHook(height);
  m_window->SizeContent(width, height);
}

void MkAttributeMgr::SetCurrentUnit(MkDataDSU* unit, MkEddData* node) {
  // Inside a group's content (or on an item) the attributes are the enclosing element's.
  if (unit) {
    MkEddData* definition = unit->GetDefinition();
    if (!definition || !definition->IsNamed()) unit = unit->EnclosingElement();
  }
  // A unit made where one that went stood is another unit.
  if (unit != m_currentUnit || m_currentUnitLife.IsGone()) {
    m_currentUnit = unit;
    m_currentUnitLife = unit ? unit->Watch() : MkLifeWatch();
    BuildValueViews(unit);
    LayoutValueViews();
  }
  // The information page follows the node, which can change while the unit stays the same, so this
  // part runs even when no views were rebuilt.
  if (!m_infoPage) return;
  if (node && !node->IsNamed()) node = node->EnclosingNamedNode();
  m_infoPage->SetObject(node);
  m_infoPage->Redraw();
}

void MkAttributeMgr::FocusNextView(MkVControl* view) {
  std::int32_t count = OwnedCount();
  if (count == 0) return;
  std::int32_t position = 0;
  for (std::int32_t p = 1; p <= count && view; ++p)
    if (ValueView(p) == view) position = p;
  // Goes round: with three views, the second leads to the third and the third to the first. A null
  // or unknown view leaves the position at 0 and leads to the first.
  MkVControl* target = ValueView(position < count ? position + 1 : 1);
  if (target) target->Machine(kCmdFocus);
}

void MkAttributeMgr::OpenAttributeInfo() {
  if (m_infoPage) {
    // An open page needs no new node here, since SetCurrentUnit keeps it on the current one.
    m_infoPage->Show();
    return;
  }
  auto* position = dynamic_cast<MkCurrentPosition*>(GetModel());
  MkEddData* node = position ? position->GetCurrentDefinition() : nullptr;
  // The page is given a named node, as in SetCurrentUnit: inside a group the enclosing named node
  // is used.
  if (node && !node->IsNamed()) node = node->EnclosingNamedNode();
  m_infoPage.reset(MkAttributeDialogs::Installed().NewInfoPage(GetId(), this, node));
  if (!m_infoPage) return;
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  m_infoPage->SetTitle(document ? document->GetTitle() : nullptr);
  m_infoPage->Show();
}
