/*
 * Loads, changes and saves a list of entries that are unique by key. Locate and LocateAt name the
 * file and leave the reading to LoadLocated, which turns a failed read into an empty list and sets
 * m_unreadable. AddEntry and DeleteEntryAt raise the modified mark, and SaveIfChanged writes only
 * when that mark is set and the file was not unreadable. Init must run first, since the other
 * methods use m_entries without a null test.
 */
#include "dtd/MkIndexedDataFile.h"

#include <string>

#include "dtd/MkIndexedDataEntry.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkIndexedDataFile, MkMultiFile)

namespace {
std::string KeyText(const MkIndexedDataEntry* entry) {
  const MkHandle* key = entry->GetKey();
  return key && key->GetText() ? *key->GetText() : std::string();
}
}  // namespace

void MkIndexedDataFile::Init() {
  MkMultiFile::Init();
  m_entries = MkMake<MkIList, MkEnd::WithObjects>();
  m_unreadable = false;
}

void MkIndexedDataFile::Destroy() {
  m_entries.reset();
  MkMultiFile::Destroy();
}

std::int32_t MkIndexedDataFile::ReadContents(MkStream& stream) {
  DeleteAllEntries();
  // A stored entry is at least the null object.
  std::int32_t count = MkReadStoredCount(stream, 4, "MkIndexedDataFile::ReadContents", "entry");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    auto* entry = vcast<MkIndexedDataEntry>(object);
    if (!entry) {
      MkDropObject(object);
      continue;
    }
    // AddEntry raises the modified mark for each entry it lists, so the mark can be cleared only
    // after the loop; an entry with a repeated key is deleted there.
    AddEntry(MkOwner<MkIndexedDataEntry, MkEnd::Delete>(entry), kKept);
  }
  // What was read is what the file holds: nothing to save yet.
  SetModified(0);
  return 1;
}

std::int32_t MkIndexedDataFile::WriteContents(MkStream& stream) {
  std::int32_t count = EntryCount();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(EntryAt(p));
  return 1;
}

std::int32_t MkIndexedDataFile::PrepareOutput(std::int32_t, std::int32_t, std::int32_t& keepOriginal,
                                              std::int32_t& keepPath) {
  // What could not be read would be lost.
  VAREK_ASSERT(!m_unreadable);
  SetTargetSpec(MakeTempFileSpec());
  keepOriginal = 0;
  keepPath = 1;
  return 0;
}

void MkIndexedDataFile::CopyFrom(MkMultiFile* other) {
  MkMultiFile::CopyFrom(other);
  auto* from = vcast<MkIndexedDataFile>(other);
  // Without the self test, the reset below would delete the very entries about to be moved.
  if (!from || from == this) return;
  m_entries.reset();
  m_entries = std::move(from->m_entries);
  from->m_entries = MkMake<MkIList, MkEnd::WithObjects>();
}

MkMultiFile* MkIndexedDataFile::NewFileOfSameKind() {
  return nullptr;
}

std::string MkIndexedDataFile::LocatedName() const {
  return "catalog";
}

std::int32_t MkIndexedDataFile::Locate() {
  return LoadLocated(SetFileInProgramDir(LocatedName()));
}

std::int32_t MkIndexedDataFile::LocateAt(const std::string& path) {
  MkHandle name(std::string_view{path});
  return LoadLocated(SetFileName(&name));
}

std::int32_t MkIndexedDataFile::LoadLocated(std::int32_t exists) {
  m_unreadable = false;
  if (!exists) return 0;
  // An exception from Load ends up in result, so Close runs after success and failure alike, and
  // result.text can go into the message.
  vframeResult result = vframe([this] { Load(); });
  Close();
  if (result) return 1;
  // Saving now would write what little was read over the file the user keeps.
  m_unreadable = true;
  DeleteAllEntries();
  SetModified(0);
  MkShowMessage("The file \"" + GetFileSpec() + "\" could not be read (" + result.text +
                "). It is left as it is: what changes in it during this session is not saved.");
  return 0;
}

bool MkIndexedDataFile::AddEntry(MkOwner<MkIndexedDataEntry, MkEnd::Delete> entry, std::uint8_t flag) {
  if (!entry) return false;
  if (!entry->GetKey() || FindKey(entry->GetKey())) return false;
  // The list compares names only up to a zero byte, where the keys compare every byte: a key
  // that the list still takes for one it holds is refused here, with nothing kept.
  if (!m_entries->AddNameNumberFlagObject(std::make_unique<std::string>(KeyText(entry.get())), 0, flag,
                                         entry.get())) {
    return false;
  }
  (void)entry.release();  // the list's now
  SetModified(1);
  return true;
}

MkSaveResult MkIndexedDataFile::FlagAllEntries() {
  // WriteContents does not store the flags, so setting them raises no mark; the save depends on
  // entries added or deleted before.
  for (std::int32_t p = 1, n = EntryCount(); p <= n; ++p) m_entries->SetFlagAt(p, kKept);
  return SaveIfChanged(MkFileCmd::kSaveAs);
}

void MkIndexedDataFile::DeleteUnflaggedEntries() {
  // Going down keeps the positions still to visit unchanged: with flags 1, 0, 0 it deletes 3, then
  // 2. Going up, deleting 2 would move the third entry to 2, and it would be skipped.
  for (std::int32_t p = EntryCount(); p >= 1; --p)
    if (FlagAt(p) == kProvisional) DeleteEntryAt(p);
}

void MkIndexedDataFile::DeleteEntryAt(std::int32_t position) {
  if (m_entries->DeleteAt(position)) SetModified(1);
}

void MkIndexedDataFile::ClearEntries() {
  // The save must come first: it writes the entries that the next line deletes.
  SaveIfChanged(MkFileCmd::kSave);
  DeleteAllEntries();
}

MkIndexedDataEntry* MkIndexedDataFile::EntryAt(std::int32_t position) const {
  return vcast<MkIndexedDataEntry>(m_entries->ObjectAt(position));
}

std::int32_t MkIndexedDataFile::EntryCount() const {
  return m_entries->Count();
}

MkIndexedDataEntry* MkIndexedDataFile::FindKey(const MkHandle* key) const {
  if (!key) return nullptr;
  for (std::int32_t p = 1, n = EntryCount(); p <= n; ++p)
    if (MkIndexedDataEntry* entry = EntryAt(p); entry && entry->KeyEquals(key)) return entry;
  return nullptr;
}

std::uint8_t MkIndexedDataFile::FlagAt(std::int32_t position) const {
  return m_entries->FlagAt(position);
}

void MkIndexedDataFile::DeleteAllEntries() {
  for (std::int32_t p = EntryCount(); p >= 1; --p) m_entries->DeleteAt(p);
}

MkSaveResult MkIndexedDataFile::SaveIfChanged(std::int32_t command) {
  // This test precedes the mark, so an unreadable file answers Failed even when nothing changed.
  if (m_unreadable) return MkSaveResult::Failed;
  if (GetModifiedMark() == 0) return MkSaveResult::Saved;
  return Save(command, nullptr, nullptr);
}
