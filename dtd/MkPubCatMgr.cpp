/*
 * Connects the public-identifier catalog with the dialog that edits it. Commands come in through
 * Machine, which changes the catalog and brings the dialog up to date. Entries are added as kept
 * or provisional; a completed parse flags them all, and a failed one deletes those still
 * unflagged. The catalog exists once OpenCatalog or OpenCatalogAt has run, and until then lookups
 * answer null.
 */
#include "dtd/MkPubCatMgr.h"

#include "dtd/MkPublicRefCatalog.h"
#include "dtd/MkPubCatEntry.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkPubCatMgr, MkManager)

MkPubCatMgr::MkPubCatMgr() = default;

namespace {
MkPubCatMgr* s_global = nullptr;
}  // namespace

void MkPubCatMgr::Init() {
  MkManager::Init();
  m_catalog = nullptr;
  m_dialog.reset();
}

void MkPubCatMgr::Destroy() {
  // The dialog was made with a pointer to this manager, so it goes first, while the rest is still
  // there.
  m_dialog.reset();
  CloseCatalog();
  MkManager::Destroy();
}

void MkPubCatMgr::CloseCatalog() {
  if (!m_catalog) return;
  m_catalog->ClearEntries();
  m_catalog.reset();
}

void MkPubCatMgr::Machine(std::int32_t command) {
  switch (command) {
    case kCmdCancel:
      if (m_dialog) m_dialog->Close();
      return;
    case kCmdOpenDialog:
      return OpenDialog();
    case kCmdCatalogChanged:
      if (m_dialog) m_dialog->Refresh();
      return;
    default:
      break;
  }
  // The commands above work without a catalog; those below need one and are ignored while there is
  // none.
  if (!m_catalog) return;
  switch (command) {
    case kCmdParseFailed:
      m_catalog->DeleteUnflaggedEntries();
      if (m_dialog) m_dialog->Refresh();
      return;
    case kCmdParseComplete:
      m_catalog->FlagAllEntries();
      return;
    case kCmdAdd:
      AddFromDialog();
      // Flagging keeps a later failed parse from removing the new entry. It also happens when the
      // user cancelled and nothing was added.
      m_catalog->FlagAllEntries();
      return;
    case kCmdDelete:
      DeleteSelected();
      m_catalog->FlagAllEntries();
      return;
    default:
      return;
  }
}

void MkPubCatMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  data.reset();
  // The one dialog is the one whose list changed, whatever the data name.
  if (command == kCmdSelectionChanged) ShowSelection();
}

void MkPubCatMgr::OpenDialog() {
  // The dialog is made at the first opening and reused afterwards. If none can be made, the
  // command ends without effect.
  if (!m_dialog) m_dialog = MkCatalogDialogs::Installed().NewRefDialog(this);
  if (!m_dialog) return;
  m_dialog->Show();
  m_dialog->Raise();
  ShowSelection();
}

void MkPubCatMgr::AddFromDialog() {
  if (!m_dialog || !m_catalog) return;
  MkOwner<MkHandle> identifier = m_dialog->GetIdentifier();
  if (!identifier || !identifier->IsNotEmpty()) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kEmptyIdentifierEntry);
    return;
  }
  MkHandle* file = nullptr;
  // Leaving here is possible because the identifier has not been released yet and is still freed
  // by its owner.
  if (!vframe([&] { file = m_catalog->AskFile(identifier.get()); })) return;  // cancelled: nothing added
  // The copy is needed for the search below, since the identifier passes to the entry and its
  // lifetime is then out of this method's hands.
  const MkHandle key(identifier->CopyText());
  m_catalog->AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(identifier.release(), file),
                      MkPublicRefCatalog::kKept);  // both pass to the entry
  m_dialog->Refresh();
  // The entry of the identifier is shown, the new one or the one listed before.
  std::int32_t row = 0;
  const MkIndexedDataEntry* listed = m_catalog->FindKey(&key);
  // Dialog rows are 1-based catalog positions, so the entry is turned into its row by comparing
  // addresses; row stays 0 if none matches.
  for (std::int32_t position = 1; position <= m_catalog->EntryCount() && !row; ++position)
    if (m_catalog->EntryAt(position) == listed) row = position;
  m_dialog->SelectRow(row);
  ShowSelection();
}

void MkPubCatMgr::DeleteSelected() {
  if (!m_dialog || !m_catalog) return;
  const std::int32_t row = m_dialog->SelectedRow();
  if (row > 0 && row <= m_catalog->EntryCount()) m_catalog->DeleteEntryAt(row);
  m_dialog->Refresh();
  // The entries behind the deleted one move up, so the same row number now means the next entry.
  m_dialog->SelectRow(row);
  ShowSelection();
}

void MkPubCatMgr::ShowSelection() {
  if (!m_dialog) return;
  const std::int32_t count = m_catalog ? m_catalog->EntryCount() : 0;
  std::int32_t row = m_dialog->SelectedRow();
  // A row of 5 with 4 entries left becomes 4, and no selection becomes row 1 if there are entries.
  // Without a catalog the count is 0, so the row cannot be positive and the catalog is not touched
  // below.
  if (row > count) row = count;
  if (row == 0 && count > 0) row = 1;
  MkPubCatEntry* entry = row > 0 ? m_catalog->CatalogEntryAt(row) : nullptr;
  if (entry) m_dialog->SelectRow(row);
  m_dialog->SetIdentifier(entry ? entry->GetKey() : nullptr);
  m_dialog->SetFile(entry ? entry->GetData() : nullptr);
}

void MkPubCatMgr::OpenCatalog() {
  CloseCatalog();
  m_catalog = MkMake<MkPublicRefCatalog, MkEnd::Delete>();
  m_catalog->Locate();
}

void MkPubCatMgr::OpenCatalogAt(const std::string& path) {
  CloseCatalog();
  m_catalog = MkMake<MkPublicRefCatalog, MkEnd::Delete>();
  m_catalog->LocateAt(path);
}

MkHandle* MkPubCatMgr::ResolvePublicId(const MkHandle* publicId) {
  if (!m_catalog) return nullptr;
  MkHandle* file = m_catalog->Resolve(publicId);
  if (file) Machine(kCmdCatalogChanged);
  return file;
}

void MkPubCatMgr::RememberChosenFile(const MkHandle* publicId, const std::string& path, bool keep) {
  if (!m_catalog || !publicId || !publicId->IsNotEmpty() || path.empty()) return;
  // An identifier already listed with a file keeps that file; the new choice does not replace it.
  if (m_catalog->FindFile(publicId)) return;
  m_catalog->AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle(publicId->CopyText()),
                                                           new MkHandle(std::string_view(path))),
                      keep ? MkPublicRefCatalog::kKept : MkPublicRefCatalog::kProvisional);
  // This flags the whole catalog, so provisional entries added earlier also outlast a later failed
  // parse.
  if (keep) m_catalog->FlagAllEntries();
  Machine(kCmdCatalogChanged);
}

// Only looks the identifier up, without the dialog refresh that ResolvePublicId sets off.
MkHandle* MkPubCatMgr::FindPublicId(const MkHandle* publicId) const {
  return m_catalog && publicId ? m_catalog->FindFile(publicId) : nullptr;
}

MkIList* MkPubCatMgr::GetEntries() const {
  return m_catalog ? m_catalog->GetEntries() : nullptr;
}

MkPubCatMgr* MkPubCatMgr::Global() {
  return s_global;
}

// The pointer is stored without ownership and Destroy does not reset it, so whoever ends the
// manager has to set null here.
void MkPubCatMgr::SetGlobal(MkPubCatMgr* manager) {
  s_global = manager;
}
