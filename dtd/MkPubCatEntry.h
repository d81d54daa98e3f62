// One line of the public-identifier catalog: a public identifier (the key) and the file it stands
// for. The entry owns the line format: PUBLIC "identifier" "file" CR LF.
#pragma once

#include <cstdint>
#include <string_view>

#include "dtd/MkIndexedDataEntry.h"

// Exists in memory and as a text line only: the class id stays 9999.
class MkPubCatEntry : public MkIndexedDataEntry {
  VK_DECLARE_CLASS(MkPubCatEntry)
 public:
  // The keyword and blank a written line starts with; a line read need not have it.
  static constexpr std::string_view kKeyword = "PUBLIC ";

  MkPubCatEntry() = default;
  // Takes over both handles (either may be null).
  MkPubCatEntry(MkHandle* identifier, MkHandle* file);

  // No identifier, no file.
  void Init() override;
  // The file, then the key.
  void Destroy() override;
  // The catalog line, CR LF included.
  void WriteText(MkStream& stream) override;

  // The file, still the entry's; null until set.
  MkHandle* GetData() const { return m_file.get(); }
  // Deletes the file before, unless it is `file` itself.
  void SetData(MkOwner<MkHandle> file);

  // Fills the entry from one catalog record: the identifier lies between its first and second
  // double quote, the file between the third and the fourth; what lies outside is ignored.
  // 1 when both are there and the file is not empty, else 0. It tells nobody: the catalog
  // reports a record it cannot list, with where it was.
  std::int32_t Parse(std::string_view line);

  // Why the written line would not read back as this entry (an identifier or file holding a
  // double quote or a line end, or no file); null when it would.
  const char* WriteRefusal() const;

  // Whether the user was told already that this entry cannot be written, so that each save
  // does not tell it again.
  bool WasRefusalTold() const { return m_refusalTold; }
  void SetRefusalTold() { m_refusalTold = true; }

 private:
  MkOwner<MkHandle> m_file;
  bool m_refusalTold = false;
};
