/*
 * Brings notations from a parse or from the dialog into the notation file and answers which
 * application is linked to one. Plain commands arrive in Machine, which passes the dialog's
 * buttons to private methods and then has the file keep the result; the outcome of a parse decides
 * over provisional entries. The dialog shows the very lists the file owns, so they are taken from
 * it before a file closes and handed over again once the next is open.
 */
#include "dtd/MkPubNotationMgr.h"

#include "dtd/MkNotation.h"
#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkPubNotationFile.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkPubNotationMgr, MkManager)

MkPubNotationMgr::MkPubNotationMgr() = default;

namespace {
MkPubNotationMgr* s_globalPubNotationMgr = nullptr;

// "A public identifier is needed": list 1002, entry 31.
constexpr std::int32_t kEmptyIdentifierEntry = 31;
}  // namespace

void MkPubNotationMgr::Init() {
  MkManager::Init();
  m_file = nullptr;
  m_dialog.reset();
}

void MkPubNotationMgr::Destroy() {
  // The dialog goes first, while the file's lists it shows still exist; closing the file then has
  // no dialog to detach.
  m_dialog.reset();
  CloseNotationFile();
  MkManager::Destroy();
}

void MkPubNotationMgr::CloseNotationFile() {
  if (!m_file) return;
  // The dialog's lists are the file's: it lets go of them before they go.
  if (m_dialog) {
    m_dialog->SetNotationList(nullptr);
    m_dialog->SetApplicationList(nullptr);
  }
  m_file->ClearEntries();
  m_file.reset();
}

void MkPubNotationMgr::ShowFileLists() {
  if (!m_dialog) return;
  m_dialog->SetNotationList(GetEntries());
  m_dialog->SetApplicationList(GetApplications());
}

void MkPubNotationMgr::Machine(std::int32_t command) {
  switch (command) {
    case kCmdOpenDialog:
      return OpenDialog();
    case kCmdCloseDialog:
      if (m_dialog) m_dialog->Close();
      return;
    case kCmdApplicationsChanged:
      if (m_dialog) m_dialog->Refresh();
      return;
    default:
      break;
  }
  // The commands above work without a file. Those below need one, and the private button methods
  // rely on this test, since they use m_file without checking it.
  if (!m_file) return;
  switch (command) {
    case kCmdParseFailed:
      m_file->DeleteUnflaggedEntries();
      // Rows of dropped entries may still be on show.
      if (m_dialog) m_dialog->Refresh();
      return;
    case kCmdParseComplete:
      m_file->FlagAllEntries();
      return;
    case kCmdAddNotation:
      AddNotation();
      break;
    case kCmdAddApplication:
      AddApplication();
      break;
    case kCmdDeleteNotation:
      DeleteNotation();
      break;
    case kCmdLink:
      Link();
      break;
    default:
      return;
  }
  // Reached by the four button commands through their break, also when a button changed nothing,
  // as after a cancelled chooser. The methods themselves therefore only change and mark; keeping
  // and saving happen here.
  m_file->FlagAllEntries();
}

void MkPubNotationMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // The command number alone is enough: the selected row is read from the dialog.
  data.reset();
  if (!m_dialog) return;
  if (command == kCmdApplicationSelected) m_dialog->ShowApplicationPath();
  if (command == kCmdNotationSelected) ShowNotation();
}

void MkPubNotationMgr::OpenDialog() {
  if (!m_dialog) m_dialog = MkCatalogDialogs::Installed().NewNotationDialog(this);
  if (!m_dialog) return;
  m_dialog->Show();
  m_dialog->Raise();
}

void MkPubNotationMgr::ShowNotation() {
  if (!m_dialog || !m_file) return;
  MkPubNotationEntry* entry = m_file->NotationEntryAt(m_dialog->NotationRow());
  if (!entry) return;
  m_dialog->SetNotationName(entry->GetKey());
  // The stored position may name no application, such as 0 for an unlinked entry or 4 when three
  // are listed; row 0 is selected then.
  m_dialog->SelectApplication(m_file->ApplicationAt(entry->GetValue()) ? entry->GetValue() : 0);
  m_dialog->ShowApplicationPath();
}

void MkPubNotationMgr::AddNotation() {
  if (!m_dialog) return;
  MkOwner<MkHandle> name = m_dialog->GetNotationName();
  if (!name || !name->IsNotEmpty()) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kEmptyIdentifierEntry);
    return;
  }
  // Copied before the name is handed over: the new entry may be dropped when its identifier is
  // listed already, and its key with it, but the search below still needs the text.
  const MkHandle key(name->CopyText());
  m_file->AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(name.release(), 0), MkPubNotationFile::kKept);
  m_dialog->Refresh();
  const MkPubNotationEntry* listed = m_file->FindEntry(&key);
  // Looks for the listed object itself, so a repeated identifier selects the earlier entry: with A
  // and B listed, typing B again selects row 2. The refresh comes before, so that a new row exists
  // to be selected.
  for (std::int32_t position = 1; position <= m_file->EntryCount(); ++position)
    if (m_file->NotationEntryAt(position) == listed) m_dialog->SelectNotation(position);
  ShowNotation();
}

void MkPubNotationMgr::AddApplication() {
  if (!m_dialog) return;
  std::int32_t position = 0;
  if (!vframe([&] { position = m_file->AddApplication(); })) return;  // cancelled: nothing added
  m_file->MarkEntriesChanged();
  m_dialog->Refresh();
  m_dialog->SelectApplication(position);
  m_dialog->ShowApplicationPath();
}

void MkPubNotationMgr::DeleteNotation() {
  if (!m_dialog) return;
  const std::int32_t row = m_dialog->NotationRow();
  if (row > 0 && row <= m_file->EntryCount()) m_file->DeleteEntryAt(row);
  m_dialog->Refresh();
  const std::int32_t count = m_file->EntryCount();
  // The selection stays on the same row unless that was the last: deleting row 1 of 3 shows the
  // former second entry, deleting row 3 of 3 shows row 2, and deleting the only one gives 0, which
  // empties the fields below.
  const std::int32_t shown = row > count ? count : row;
  m_dialog->SelectNotation(shown);
  if (shown > 0) return ShowNotation();
  m_dialog->SetNotationName(nullptr);
  m_dialog->SelectApplication(0);
  m_dialog->ShowApplicationPath();
}

void MkPubNotationMgr::Link() {
  if (!m_dialog) return;
  MkPubNotationEntry* entry = m_file->NotationEntryAt(m_dialog->NotationRow());
  const std::int32_t application = m_dialog->ApplicationRow();
  // A link needs both a selected notation and a listed application; otherwise the user hears a
  // beep and the old link stays.
  if (!entry || !m_file->ApplicationAt(application)) return MkBeep();
  entry->SetValue(application);
  // SetValue changes the entry without telling the file, so the change is marked here for the save
  // that follows in Machine.
  m_file->MarkEntriesChanged();
}

void MkPubNotationMgr::OpenNotationFile() {
  // Closing first takes the old lists from the dialog, which would otherwise point to deleted ones
  // while the new file is read.
  CloseNotationFile();
  m_file = MkMake<MkPubNotationFile, MkEnd::Delete>();
  m_file->Locate();
  ShowFileLists();
}

void MkPubNotationMgr::OpenNotationFileAt(const std::string& path) {
  CloseNotationFile();
  m_file = MkMake<MkPubNotationFile, MkEnd::Delete>();
  m_file->LocateAt(path);
  ShowFileLists();
}

void MkPubNotationMgr::RegisterPublicNotation(MkNotation* notation) {
  if (!m_file || !notation) return;
  MkHandle* identifier = notation->GetText();
  if (!identifier || !identifier->IsNotEmpty()) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kEmptyIdentifierEntry);
    return;
  }
  // The entry gets its own copy of the identifier, because the notation keeps its text and may end
  // before the file does.
  m_file->AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle(identifier->CopyText()), 0),
                   MkPubNotationFile::kProvisional);
}

MkHandle* MkPubNotationMgr::FindOrAddEntry(const MkHandle* publicId) {
  if (!m_file) return nullptr;
  MkPubNotationEntry* entry = m_file->FindEntry(publicId);
  if (!entry) return nullptr;
  // A position that names no application counts as unlinked, so the user is asked below.
  if (MkHandle* linked = m_file->ApplicationAt(entry->GetValue())) return linked;
  std::int32_t position = 0;
  // A cancel or failure inside the frame ends in null with the entry's value untouched, since the
  // position is stored only after success. The refresh runs inside as well, so a failure there is
  // caught too.
  vframeResult result = vframe([&] {
    position = m_file->AddApplication();
    Machine(kCmdApplicationsChanged);
  });
  if (!result) return nullptr;
  entry->SetValue(position);
  m_file->MarkEntriesChanged();
  return m_file->ApplicationAt(position);
}

MkIList* MkPubNotationMgr::GetEntries() const {
  return m_file ? m_file->GetEntries() : nullptr;
}

MkIList* MkPubNotationMgr::GetApplications() const {
  return m_file ? m_file->GetApplications() : nullptr;
}

MkPubNotationMgr* MkPubNotationMgr::Global() {
  return s_globalPubNotationMgr;
}

void MkPubNotationMgr::SetGlobal(MkPubNotationMgr* manager) {
  s_globalPubNotationMgr = manager;
}
