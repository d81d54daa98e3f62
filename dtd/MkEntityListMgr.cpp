// The entity list manager: its sets and lookups, the dialogs' lists and commands, the shortcut
// keys.
//
// Commands (Machine):
//   1102 the manager becomes the application's command target (a dialog became active)
//   1475 the link dialog is refreshed (attribute values changed)
//   1505, 1514 ignored; 1509 the entity sets are bound and the file's set made current
//   1820 / 1821 add a file reference / shorthand from its dialog
//   1826 1827 1828 1858 close the file-reference, shorthand, character, link dialog
//   1857 open the document the link dialog names
//   1970 1971 5106 5107 5115 insert a reference through the edit manager
//   5110 reset the file reference; 5111 modify the shorthand
#include "dtd/MkEntityListMgr.h"

#include <memory>
#include <string>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityMergeRoot.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkEntityListMgr, MkVControl)

namespace {
// The punctuation of key codes 63 to 77; the pound sign is byte 0xA3 (Windows-1252).
constexpr char kPunctuation[] = {'!', '"', '\xA3', '$', '%', '^', '&', '*',
                                 '(', ')', '-',    '=', '@', '<', '>'};
constexpr std::int32_t kFirstPunctuationCode = 63;
constexpr std::int32_t kFirstDigitCode = 27;
constexpr std::int32_t kFirstCapitalCode = 37;

std::unique_ptr<std::string> EntityListMgrCopyOf(const MkHandle* handle) {
  return std::make_unique<std::string>(handle && handle->GetText() ? *handle->GetText() : std::string());
}

// The document's root unit as the merge sees it.
class RootForMerge : public MkEntityMergeRoot {
 public:
  explicit RootForMerge(MkDataDSU* root) : m_root(root) {}
  std::intptr_t DefinitionKey() override {
    MkEddData* definition = m_root->GetDefinition();
    return definition ? definition->GetKey() : 0;
  }
  void RenameEntityReferences(const MkHandle* oldName, const MkHandle* newName) override {
    m_root->RenameEntityReferences(const_cast<MkHandle*>(oldName), const_cast<MkHandle*>(newName));
  }

 private:
  MkDataDSU* m_root;
};
}  // namespace

// ---- life ---------------------------------------------------------------------------------------

MkEntityListMgr::MkEntityListMgr(MkManager* document, MkSharedData* model)
    : MkVControl(document, 0, model, nullptr, nullptr, nullptr, kControlType) {}

MkEntityListMgr::MkEntityListMgr(MkManager* id, MkDocEntSet* sets)
    : MkVControl(id, 0, nullptr, nullptr, nullptr, nullptr, kControlType) {
  m_sets = sets;
}

MkEntityListMgr::MkEntityListMgr(MkManager* id, MkDocEntSet* sets, MkEntitySet* current)
    : MkVControl(id, 0, nullptr, nullptr, nullptr, nullptr, kControlType) {
  m_sets = sets;
  m_current = current;
}

void MkEntityListMgr::Init() {
  MkVControl::Init();
  m_kept = nullptr;
  m_sets = nullptr;
  m_current = nullptr;
  m_fileRefDialog = nullptr;
  m_shorthandDialog = nullptr;
  m_charDialog = nullptr;
  m_linkDialog = nullptr;
  m_target = nullptr;
  m_resetName = nullptr;
  m_fileRefList = nullptr;
  m_shorthandList = nullptr;
  m_charList = nullptr;
  m_linkList = nullptr;
}

void MkEntityListMgr::Destroy() {
  m_fileRefDialog.reset();
  m_shorthandDialog.reset();
  m_charDialog.reset();
  m_linkDialog.reset();
  m_fileRefList.reset();
  m_shorthandList.reset();
  m_charList.reset();
  m_linkList.reset();
  m_kept.reset();
  m_resetName.reset();
  m_sets = nullptr;
  m_current = nullptr;
  m_target = nullptr;
  // The model is still known here, so the control's part takes the manager off its clients.
  MkVControl::Destroy();
}

void MkEntityListMgr::ModelDeleted(MkSharedData* model) {
  ModelGone(model);
}

MkDocumentServices* MkEntityListMgr::Document() const {
  return MkDocumentServices::Of(GetId());
}

MkManager* MkEntityListMgr::DocumentEditMgr() const {
  MkDocumentServices* document = Document();
  return document ? document->GetEditMgr() : nullptr;
}

// ---- commands -----------------------------------------------------------------------------------

void MkEntityListMgr::Machine(std::int32_t command) {
  switch (command) {
    case kCmdActivated:
      MkShellQueries::Installed().SetCommandTarget(this);
      return;
    case kCmdAttributesChanged:
      if (m_linkDialog) RefreshDialog(m_linkDialog.get());
      return;
    case kCmdParseFailed:
    case kCmdSetUpDone:
      return;
    case kCmdParseComplete:
      BindDocEntSet();
      if (MkDocumentServices* document = Document()) document->MakeFileSetCurrent();
      return;
    case kCmdAddFileRef:
      if (m_fileRefDialog) AddEntityFromDialog(m_fileRefDialog.get());
      return;
    case kCmdAddShorthand:
      if (m_shorthandDialog) AddEntityFromDialog(m_shorthandDialog.get());
      return;
    case kCmdCloseFileRefs:
    case kCmdCloseShorthands:
    case kCmdCloseCharacters:
    case kCmdCloseLinks: {
      std::int32_t type = command == kCmdCloseFileRefs     ? MkEntityDialogs::kFileRefs
                          : command == kCmdCloseShorthands ? MkEntityDialogs::kShorthands
                          : command == kCmdCloseCharacters ? MkEntityDialogs::kCharacters
                                                           : MkEntityDialogs::kLinks;
      if (MkEntityDialogs::Dialog* dialog = DialogOfType(type)) dialog->Close();
      return;
    }
    case kCmdFollowLink:
      if (m_linkDialog) {
        MkOwner<MkHandle> text = m_linkDialog->GetText();
        if (text && text->IsNotEmpty()) MkShellQueries::Installed().OpenByName(*text->GetText());
      }
      return;
    case kCmdInsertFileRefBefore:
    case kCmdInsertFileRefAfter:
    case kCmdInsertFileRef:
    case kCmdInsertShorthand:
    case kCmdInsertCharacter: {
      std::int32_t type = command == kCmdInsertShorthand   ? MkEntityDialogs::kShorthands
                          : command == kCmdInsertCharacter ? MkEntityDialogs::kCharacters
                                                           : MkEntityDialogs::kFileRefs;
      std::int32_t editCommand = command == kCmdInsertFileRef     ? kEditInsertFileRef
                                 : command == kCmdInsertShorthand ? kEditInsertShorthand
                                 : command == kCmdInsertCharacter ? kEditInsertCharacter
                                                                  : command;
      MkOwner<MkHandle> name = DialogName(type);
      if (name) SendToEditMgr(editCommand, name.get());
      return;
    }
    case kCmdResetFileRef:
      ResetFileRef();
      return;
    case kCmdModifyShorthand:
      ModifyShorthand();
      return;
    default:
      if (MkManager* document = GetId()) document->Machine(command);
      return;
  }
}

void MkEntityListMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  switch (command) {
    case kCmdRefreshDialog:
      if (MkEntityDialogs::Dialog* dialog = DialogHolding(data.get())) RefreshDialog(dialog);
      return;
    case kCmdShowSelection:
      if (MkEntityDialogs::Dialog* dialog = DialogHolding(data.get())) ShowSelection(dialog);
      return;
    case kCmdNotationChosen:
      return;
    default:
      data.reset();
      Machine(command);
      return;
  }
}

void MkEntityListMgr::SetTitle(MkHandle* title) {
  for (MkEntityDialogs::Dialog* dialog : {m_fileRefDialog.get(), m_linkDialog.get(), m_shorthandDialog.get()})
    if (dialog) dialog->SetTitle(title);
}

// ---- sets and the kept entity -----------------------------------------------------------------

void MkEntityListMgr::SetCurrentEntitySet(MkEntitySet* set) {
  m_current = set;
}

MkEntitySet* MkEntityListMgr::GetCurrentEntitySet() {
  return m_current;
}

MkDocEntSet* MkEntityListMgr::GetDocEntSet() {
  return m_sets;
}

void MkEntityListMgr::BindDocEntSet() {
  MkSharedData* model = GetModel();
  auto* definitions = model ? vcast<MkEddInfo>(reinterpret_cast<vinstance*>(model->GetKey())) : nullptr;
  m_sets = definitions ? definitions->GetDocEntSet() : nullptr;
}

std::int32_t MkEntityListMgr::AddEntity(MkOwner<MkEntity> entity) {
  if (!entity) return 0;
  if (entity->GetKind() == MkEntity::kKindSpecial) {
    if (m_kept.get() == entity.get())
      (void)entity.release();  // kept already
    else
      m_kept = std::move(entity);
    return 1;
  }
  return m_current ? m_current->AddEntity(std::move(entity)) : 0;
}

std::int32_t MkEntityListMgr::AddEntityToSet(std::int32_t position, MkOwner<MkEntity> entity) {
  if (entity && entity->GetKind() == MkEntity::kKindSpecial) return AddEntity(std::move(entity));
  return entity && m_sets ? m_sets->AddEntityToSet(position, std::move(entity)) : 0;
}

std::int32_t MkEntityListMgr::AddEntityIfNew(std::int32_t, MkOwner<MkEntity> entity) {
  if (!entity || IsKnown(entity.get())) return 0;
  return AddEntity(std::move(entity));
}

bool MkEntityListMgr::IsKnown(MkEntity* entity) {
  if (!entity) return false;
  if (m_sets && m_sets->FindMatching(entity)) return true;
  return m_current && m_current->FindMatching(entity);
}

void MkEntityListMgr::RemoveKind102Entities() {
  if (!m_sets) return;
  MkIList* list = m_sets->GetSetList();
  bool currentListed = m_current && list->PositionOfObject(m_current) > 0;
  m_sets->PurgeDeleted();
  // A current set that was one of the sets and was left empty is gone with them.
  if (currentListed && list->PositionOfObject(m_current) == 0) m_current = nullptr;
}

void MkEntityListMgr::MergeEntities(MkEntitySet* source, MkDataDSU* root) {
  if (!m_current || !source) return;
  if (!root) {
    m_current->MergeFrom(source, nullptr);
    return;
  }
  RootForMerge forMerge(root);
  m_current->MergeFrom(source, &forMerge);
}

void MkEntityListMgr::SetExternalFlags(std::int32_t value) {
  if (m_sets) m_sets->SetFlags(value);
  if (m_current) m_current->SetExternalFlags(value);
}

// ---- lookups ------------------------------------------------------------------------------------

MkEntity* MkEntityListMgr::FindEntity(const MkHandle* name, std::int32_t kind) {
  if (!name) return nullptr;
  if (kind == MkEntity::kKindSpecial) {
    MkHandle* kept = m_kept ? m_kept->GetName() : nullptr;
    return kept && kept->Equals(name) ? m_kept.get() : nullptr;
  }
  return m_sets ? m_sets->FindEntity(name, kind) : nullptr;
}

MkEntity* MkEntityListMgr::FindInCurrentSet(const MkHandle* name, std::int32_t kind) {
  return m_current && name ? m_current->FindEntity(name, kind) : nullptr;
}

MkEntity* MkEntityListMgr::Find(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = FindEntity(name, kind);
  return entity ? entity : FindInCurrentSet(name, kind);
}

MkHandle* MkEntityListMgr::GetEntText(const MkHandle* name, std::int32_t kind) {
  if (MkEntity* entity = Find(name, kind)) return entity->GetText();
  MkShowResourceMessage(MkResourceLists::kDialogTexts, kNoEntityMessage);
  vraise(kLostStringText);
}

void MkEntityListMgr::SetEntityText(const MkHandle* name, MkOwner<MkHandle> text, std::int32_t kind) {
  if (MkEntity* entity = Find(name, kind)) entity->SetText(std::move(text));
}

MkHandle* MkEntityListMgr::GetNotationText(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = Find(name, kind);
  MkHandle* notation = entity ? entity->GetNotationName() : nullptr;
  MkDocumentServices* document = Document();
  MkNotationMgr* notations = document ? document->GetNotationMgr() : nullptr;
  return notation && notations ? notations->GetNotationText(notation) : nullptr;
}

std::int32_t MkEntityListMgr::GetNotationIdKind(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = Find(name, kind);
  MkHandle* notation = entity ? entity->GetNotationName() : nullptr;
  MkDocumentServices* document = Document();
  MkNotationMgr* notations = document ? document->GetNotationMgr() : nullptr;
  return notation && notations ? notations->GetNotationIdKind(notation) : kMkUnset;
}

MkBasicData* MkEntityListMgr::GetEntityValue1(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = Find(name, kind);
  return entity ? entity->GetValue1() : nullptr;
}

std::intptr_t MkEntityListMgr::GetEntityValue2(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = Find(name, kind);
  return entity ? entity->GetValue2() : 0;
}

std::int32_t MkEntityListMgr::GetEntityFlag(const MkHandle* name, std::int32_t kind) {
  MkEntity* entity = Find(name, kind);
  return entity ? entity->GetFlag() : 0;
}

void MkEntityListMgr::SetEntityValues(const MkHandle* name, MkOwner<MkBasicData> value1, std::int32_t kind,
                                      std::intptr_t value2) {
  MkEntity* entity = Find(name, kind);
  if (!entity) return;
  entity->SetValue1(std::move(value1));
  entity->SetFlag(1);
  entity->SetValue2(value2);
}

MkHandle* MkEntityListMgr::GetResetFileRefName() {
  return m_resetName.get();
}

// ---- lists for the dialogs ----------------------------------------------------------------------

void MkEntityListMgr::ListEntities(MkIList* list) {
  if (!list) return;
  MkIList* sets = m_sets ? m_sets->GetSetList() : nullptr;
  for (std::int32_t p = 1, n = sets ? sets->Count() : 0; p <= n; ++p) {
    auto* set = vcast<MkEntitySet>(sets->ObjectAt(p));
    list->AddNameObject(EntityListMgrCopyOf(set ? set->GetName() : nullptr), set);
  }
  MkDocumentServices* document = Document();
  MkHandle* title = document ? document->GetTitle() : nullptr;
  if (!title) return;
  list->AddNameObject(EntityListMgrCopyOf(title), m_current);
}

std::int32_t MkEntityListMgr::IsFileSet(std::int32_t position) {
  return m_sets && position <= m_sets->SetCount() ? 1 : 0;
}

MkOwner<MkIList>* MkEntityListMgr::DisplayList(std::int32_t type) {
  switch (type) {
    case MkEntityDialogs::kShorthands:
    case MkEntity::kTypeShorthandToo:
      return &m_shorthandList;
    case MkEntityDialogs::kFileRefs:
      return &m_fileRefList;
    case MkEntityDialogs::kCharacters:
      return &m_charList;
    case MkEntityDialogs::kLinks:
      return &m_linkList;
    default:
      return nullptr;
  }
}

MkIList* MkEntityListMgr::FillEntityList(std::int32_t position, std::int32_t type, std::int32_t kind) {
  // Type 9 shares the shorthands' list but has no list of its own to fill.
  MkOwner<MkIList>* display = type == MkEntity::kTypeShorthandToo ? nullptr : DisplayList(type);
  if (!display) return nullptr;
  display->reset();
  *display = MkMake<MkIList>();
  MkIList* source = nullptr;
  if (IsFileSet(position))
    source = m_sets->ListForType(position, type);
  else if (m_current)
    source = m_current->ListForType(type);
  for (std::int32_t p = 1, n = source ? source->Count() : 0; p <= n; ++p) {
    auto* entity = vcast<MkEntity>(source->ObjectAt(p));
    if (!entity || entity->GetKind() != kind) continue;
    (*display)->AddNameNumberObject(EntityListMgrCopyOf(entity->GetName()), kind, entity);
  }
  return display->get();
}

void MkEntityListMgr::RefreshDialog(MkEntityDialogs::Dialog* dialog) {
  if (!dialog) return;
  std::int32_t position = dialog->GetSetPosition();
  std::int32_t type = dialog->GetType();
  MkIList* list = FillEntityList(position, type, kDialogKind);
  dialog->Select(list, IsFileSet(position) != 0);
  if (type == MkEntityDialogs::kCharacters) dialog->ShowKeys(KeyCodeToChar(position), 0);
  ShowSelection(dialog);
}

void MkEntityListMgr::ShowSelection(MkEntityDialogs::Dialog* dialog) {
  if (!dialog) return;
  std::int32_t type = dialog->GetType();
  std::int32_t row = dialog->GetSelection();
  MkOwner<MkIList>* slot = DisplayList(type);
  MkIList* list = slot ? slot->get() : nullptr;
  MkEntity* entity = row && list ? vcast<MkEntity>(list->ObjectAt(row)) : nullptr;
  dialog->SetName(entity ? entity->GetName() : nullptr);
  dialog->SetText(entity ? entity->GetText() : nullptr);
  if (type == MkEntityDialogs::kCharacters) dialog->ShowKeys(0, entity ? KeyCodeToChar(row) : ' ');
}

// ---- dialogs ------------------------------------------------------------------------------------

std::unique_ptr<MkEntityDialogs::Dialog>& MkEntityListMgr::DialogSlot(std::int32_t type) {
  switch (type) {
    case MkEntityDialogs::kShorthands:
      return m_shorthandDialog;
    case MkEntityDialogs::kFileRefs:
      return m_fileRefDialog;
    case MkEntityDialogs::kCharacters:
      return m_charDialog;
    default:
      return m_linkDialog;
  }
}

MkEntityDialogs::Dialog* MkEntityListMgr::DialogOfType(std::int32_t type) const {
  return const_cast<MkEntityListMgr*>(this)->DialogSlot(type).get();
}

MkEntityDialogs::Dialog* MkEntityListMgr::DialogHolding(MkMachineData* data) const {
  vinstance* object = data ? data->GetObject() : nullptr;
  if (!object) return nullptr;
  for (MkEntityDialogs::Dialog* dialog :
       {m_fileRefDialog.get(), m_shorthandDialog.get(), m_charDialog.get(), m_linkDialog.get()})
    if (dialog && dialog->Instance() == object) return dialog;
  return nullptr;
}

MkOwner<MkHandle> MkEntityListMgr::DialogName(std::int32_t type) {
  MkEntityDialogs::Dialog* dialog = DialogOfType(type);
  return dialog ? dialog->GetName() : nullptr;
}

void MkEntityListMgr::OpenDialog(std::int32_t type) {
  std::unique_ptr<MkEntityDialogs::Dialog>& dialog = DialogSlot(type);
  if (dialog) {
    dialog->Show();
    dialog->Raise();
    return;
  }
  dialog = MkEntityDialogs::Installed().NewDialog(type, GetId(), this);
  if (!dialog) return;
  RefreshDialog(dialog.get());
  dialog->Show();
}

void MkEntityListMgr::OpenCharDialog() {
  OpenDialog(MkEntityDialogs::kCharacters);
}

void MkEntityListMgr::OpenFileRefDialog() {
  OpenDialog(MkEntityDialogs::kFileRefs);
}

void MkEntityListMgr::OpenShorthandDialog() {
  OpenDialog(MkEntityDialogs::kShorthands);
}

void MkEntityListMgr::OpenLinkDialog() {
  OpenDialog(MkEntityDialogs::kLinks);
}

void MkEntityListMgr::SetTarget(MkManager* target) {
  m_target = target;
}

void MkEntityListMgr::AddEntityFromDialog(MkEntityDialogs::Dialog* dialog) {
  MkOwner<MkHandle> name = dialog->GetName();
  MkDocumentServices* document = Document();
  MkDocSyntaxMgr* syntax = document ? document->GetDocSyntaxMgr() : nullptr;
  if (!name || !syntax || syntax->CheckName(name.get(), 0) != MkDocSyntaxMgr::kValid) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kNameRefusedMessage);
    return;
  }
  std::intptr_t key = GetModel() ? GetModel()->GetKey() : 0;
  MkOwner<MkEntity> entity;
  std::int32_t type = dialog->GetType();
  if (type == MkEntityDialogs::kShorthands) {
    entity = MkAdopt(new MkShorthand(kDialogKind, name->Clone(), dialog->GetText().release(), key));
  } else if (type == MkEntityDialogs::kFileRefs) {
    // The file-reference machinery gives the entity its text once a file is bound to it.
    MkOwner<MkExternalEntity> external =
        MkAdopt(new MkExternalEntity(kDialogKind, name->Clone(), nullptr, key));
    external->SetNotationName(dialog->GetNotationName());
    entity = std::move(external);
  } else {
    return;
  }
  if (!AddEntityIfNew(dialog->GetSetPosition(), std::move(entity))) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kNameTakenMessage);
    return;
  }
  dialog->SetName(name.get());
  RefreshDialog(dialog);
}

void MkEntityListMgr::SendToEditMgr(std::int32_t command, const MkHandle* name) {
  if (!m_target) m_target = DocumentEditMgr();
  if (m_target) m_target->Machine(command, MkMake<MkMachineData>(EntityListMgrCopyOf(name)));
  if (command == kEditShorthandChanged) NotifyPeer(name);
}

void MkEntityListMgr::NotifyPeer(const MkHandle* name) {
  MkSharedData* model = GetModel();
  MkIListExt* clients = model ? model->GetClients() : nullptr;
  for (std::int32_t p = 1, n = clients ? clients->Count() : 0; p <= n; ++p) {
    if (clients->NumberAt(p) != kControlType) continue;
    auto* peer = vcast<MkEntityListMgr>(clients->ObjectAt(p));
    if (!peer || peer == this) continue;
    if (MkManager* editor = peer->DocumentEditMgr())
      editor->Machine(kEditShorthandChanged, MkMake<MkMachineData>(EntityListMgrCopyOf(name)));
  }
}

void MkEntityListMgr::ResetFileRef() {
  if (!m_fileRefDialog) return;
  m_resetName = m_fileRefDialog->GetName();
  MkEntity* entity = Find(m_resetName.get(), kDialogKind);
  if (!entity) return;
  entity->SetText(nullptr);
  MkHandle empty("");
  m_fileRefDialog->SetText(&empty);
  MkManager* editor = DocumentEditMgr();
  if (!editor) editor = m_target;
  if (editor) editor->Machine(kCmdResetFileRef);
}

void MkEntityListMgr::ModifyShorthand() {
  if (!m_shorthandDialog) return;
  MkOwner<MkHandle> name = m_shorthandDialog->GetName();
  MkOwner<MkHandle> text = m_shorthandDialog->GetText();
  MkEntity* entity = Find(name.get(), kDialogKind);
  if (!entity) return;
  entity->SetText(std::move(text));
  SendToEditMgr(kEditShorthandChanged, name.get());
}

// ---- shortcut keys ----------------------------------------------------------------------------

MkHandle* MkEntityListMgr::CharEntityForKeys(char first, char second) {
  MkOwner<MkIList> sets = MkMake<MkIList>();
  ListEntities(sets.get());
  auto* set = vcast<MkEntitySet>(sets->ObjectAt(CharToKeyCode(first)));
  MkEntity* entity = set ? set->EntityAt(MkEntity::kTypeSData, CharToKeyCode(second)) : nullptr;
  return entity ? entity->GetName() : nullptr;
}

std::int32_t MkEntityListMgr::CharToKeyCode(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= '0' && c <= '9') return c - '0' + kFirstDigitCode;
  if (c >= 'A' && c <= 'Z') return c - 'A' + kFirstCapitalCode;
  for (std::size_t i = 0; i < sizeof kPunctuation; ++i)
    if (kPunctuation[i] == c) return kFirstPunctuationCode + static_cast<std::int32_t>(i);
  return 0;
}

char MkEntityListMgr::KeyCodeToChar(std::int32_t a, std::int32_t b) {
  std::int32_t code = b ? b : a;
  if (code < 1 || code > kLastKeyCode) return 0;
  if (code < kFirstDigitCode) return static_cast<char>('a' + code - 1);
  if (code < kFirstCapitalCode) return static_cast<char>('0' + code - kFirstDigitCode);
  if (code < kFirstPunctuationCode) return static_cast<char>('A' + code - kFirstCapitalCode);
  return kPunctuation[code - kFirstPunctuationCode];
}
