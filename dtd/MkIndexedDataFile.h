// A file of keyed entries that the whole application shares: the public-identifier catalog and
// the public notation file. It keeps the entries in the order they came, each under its key
// text with a keep flag: entries read from the file or given in a dialog are kept (1), those a
// parse adds wait for the parse to end (0) and are then kept and saved, or dropped.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/files/MkMultiFile.h"

class MkHandle;
class MkIndexedDataEntry;

// Ownership: the file owns its entry list and every entry in it. The file is rewritten whole,
// through the file base's atomic replace, and only when its entries changed since it was read
// or last saved, so a catalog nobody changed keeps its comment lines. A file that exists but
// could not be read is never written over: what was in it is not lost.
class MkIndexedDataFile : public MkMultiFile {
  VK_DECLARE_CLASS(MkIndexedDataFile)
 public:
  // File-type codes (the application makes no file object for any of them).
  static constexpr std::int32_t kFileTypeCode = 10012;
  static constexpr std::int32_t kCatalogTypeCode = 10004;
  static constexpr std::int32_t kNotationTypeCode = 10013;
  // Keep flags.
  static constexpr std::uint8_t kProvisional = 0;
  static constexpr std::uint8_t kKept = 1;

  MkIndexedDataFile() = default;

  // The file base's initialisation, then an empty entry list.
  void Init() override;
  // Every entry and the list, then the file base's destruction.
  void Destroy() override;
  // The indexed part: an int32 count, then each entry as an object. The list read replaces
  // the entries there were; every entry read is kept; an entry whose key is listed already,
  // or that reads as no entry, is dropped. A damaged count raises.
  std::int32_t ReadContents(MkStream& stream) override;
  // The count, then every entry in list order.
  std::int32_t WriteContents(MkStream& stream) override;
  // Every save is a plain save: the file's own path, rewritten through a temporary beside it.
  // The user is never asked for a name.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  // The file base's copy; then this file takes the other's entries over, and the other is
  // left with none, so that no entry has two owners.
  void CopyFrom(MkMultiFile* other) override;
  // None: the application makes no file object for these codes.
  MkMultiFile* NewFileOfSameKind() override;

  // The name the file has in the program's directory.
  virtual std::string LocatedName() const;
  // Names the file in the program's directory and, when it exists there, reads it. Answers
  // whether it was read. A file that exists but cannot be read is told to the user, leaves the
  // list empty and is never saved over.
  virtual std::int32_t Locate();
  // The same for a file at `path`.
  std::int32_t LocateAt(const std::string& path);

  // Lists the entry under a copy of its key text with the keep flag, unless that text is
  // listed already (the first entry of a key wins) or the entry has no key. The file takes the
  // entry over either way: one it does not list is deleted. Answers whether it was listed.
  // Entries end by a plain delete, as the list ends them.
  bool AddEntry(MkOwner<MkIndexedDataEntry, MkEnd::Delete> entry, std::uint8_t flag);
  // Keeps every entry, then saves the file when its entries changed.
  MkSaveResult FlagAllEntries();
  // Deletes every provisional entry, from the last to the first.
  void DeleteUnflaggedEntries();
  // Deletes the entry at a 1-based position; nothing outside.
  void DeleteEntryAt(std::int32_t position);
  // Saves the file when its entries changed, then deletes every entry.
  void ClearEntries();

  // The entry at a 1-based position; null outside.
  MkIndexedDataEntry* EntryAt(std::int32_t position) const;
  std::int32_t EntryCount() const;
  // The first entry whose key equals the text byte for byte; null when none.
  MkIndexedDataEntry* FindKey(const MkHandle* key) const;
  // The keep flag at a 1-based position; 0 outside.
  std::uint8_t FlagAt(std::int32_t position) const;
  // The list itself, for the dialogs: item names are the key texts.
  MkIList* GetEntries() const { return m_entries.get(); }

  // An entry of the file changed where the file cannot see it (a notation entry's link).
  void MarkEntriesChanged() { SetModified(1); }
  // Whether the file existed but could not be read, so that it is never saved over.
  bool IsUnreadable() const { return m_unreadable; }

 protected:
  // Deletes every entry, leaving the list empty.
  void DeleteAllEntries();
  // The save of FlagAllEntries and ClearEntries, with their command.
  MkSaveResult SaveIfChanged(std::int32_t command);

 private:
  std::int32_t LoadLocated(std::int32_t exists);

  MkOwner<MkIList, MkEnd::WithObjects> m_entries;
  bool m_unreadable = false;
};
