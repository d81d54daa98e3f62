// The public-identifier catalog "catalog" in the program's directory: one text line per public
// identifier, PUBLIC "identifier" "file" CR LF, and the resolution of an identifier to its file,
// asking the user for the file of one the catalog does not list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dtd/MkIndexedDataFile.h"

class MkPubCatEntry;

// Reading: a line ends at CR, LF or CR LF; a comma outside double quotes ends a record within a
// line, one inside belongs to the identifier or file; a record whose first non-blank character
// is '*' makes the rest of its line a comment; blank records are skipped; every byte is data
// (a 0xFF byte ends nothing). A record without a file is not listed, so it never hides a later
// answer for its identifier; the records without a file are told to the user in one message,
// naming the file and the first few of them with their lines.
//
// Ownership: the files that Resolve answers are the catalog's, one handle per distinct text,
// valid while the catalog lives, whatever happens to the entries meanwhile.
class MkPublicRefCatalog : public MkIndexedDataFile {
  VK_DECLARE_CLASS(MkPublicRefCatalog)
 public:
  // The message of a record without a file; the record follows it.
  static constexpr const char* kInvalidEntryText = "Invalid entry in catalog file :  ";
  // The chooser's title starts so; the identifier follows.
  static constexpr const char* kAskFileTitle = "Open File for ref : ";
  // The records without a file that the message shows, and the bytes it shows of each.
  static constexpr std::size_t kShownRefusals = 5;
  static constexpr std::size_t kShownRecordLength = 120;

  MkPublicRefCatalog() = default;

  void Init() override;
  // The answers, then the indexed file's destruction.
  void Destroy() override;
  // The text format above; the entries read are kept.
  std::int32_t ReadContents(MkStream& stream) override;
  // One line per entry, in list order. An entry whose line would not read back is left out and
  // the user is told, once per entry.
  std::int32_t WriteContents(MkStream& stream) override;
  std::string LocatedName() const override;

  // The file of the first entry whose identifier equals the text byte for byte; null when
  // none. The entry's, borrowed.
  MkHandle* FindFile(const MkHandle* identifier) const;
  // FindFile; when the catalog lists none, AskFile, and the chosen file is listed under a copy
  // of the identifier as a provisional entry. Answers the file, owned by the catalog; null for
  // no identifier. A cancelled chooser raises the kit's abandon exception and adds nothing.
  MkHandle* Resolve(const MkHandle* identifier);
  // Asks the user for the file of the identifier (an open chooser titled "Open File for ref :
  // " and the identifier). A new handle the caller owns; a cancel raises the abandon exception.
  MkHandle* AskFile(const MkHandle* identifier);

  MkPubCatEntry* CatalogEntryAt(std::int32_t position) const;

 private:
  // Parses one record and lists it; false when it names no file.
  bool ReadRecord(std::string_view record);
  // The one message for `count` records without a file, showing the first (line, record).
  void TellRefused(const std::vector<std::pair<std::int32_t, std::string_view>>& shown,
                   std::int32_t count) const;
  // The catalog's one handle holding `text`.
  MkHandle* Answer(const std::string& text);

  std::map<std::string, std::unique_ptr<MkHandle>> m_answers;
};
