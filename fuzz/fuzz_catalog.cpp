// Arbitrary bytes as the public-identifier catalog: no crash, hang or leak. Each listed identifier
// is found with the file of its first entry; what the catalog writes reads back to the same
// entries (but those left out as ones that would not read back, which are told) and writes the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkPubCatEntry.h"
#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "fuzz/FuzzSupport.h"

namespace {

// An entry left out on writing is told.
fuzzsupport::CountingInteraction g_interaction;

std::string TextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("-");
}

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Listed(const MkPublicRefCatalog& catalog) {
  Entries entries;
  for (std::int32_t p = 1; p <= catalog.EntryCount(); ++p) {
    MkPubCatEntry* entry = catalog.CatalogEntryAt(p);
    if (!entry) std::abort();
    entries.emplace_back(TextOf(entry->GetKey()), TextOf(entry->GetData()));
  }
  return entries;
}

void Read(MkPublicRefCatalog& catalog, const std::string& bytes) {
  MkHandle handle(bytes);
  MkHandleStream stream(&handle);
  if (catalog.ReadContents(stream) != 1) std::abort();
}

std::string Written(MkPublicRefCatalog& catalog) {
  fuzzsupport::BufferStream out;
  if (catalog.WriteContents(out) != 1) std::abort();
  return out.bytes;
}

// The first entry of an identifier is the one it is found with.
void CheckLookups(const MkPublicRefCatalog& catalog, const Entries& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t first = 0;
    while (entries[first].first != entries[i].first) ++first;
    MkHandle identifier(entries[i].first);
    if (TextOf(catalog.FindFile(&identifier)) != entries[first].second) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vinteractInstall(&g_interaction);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MkPublicRefCatalog first;
  first.Init();
  Read(first, bytes);
  const Entries entries = Listed(first);
  CheckLookups(first, entries);
  g_interaction.told = 0;
  const std::string written = Written(first);
  const bool leftOut = g_interaction.told > 0;

  MkPublicRefCatalog second;
  second.Init();
  Read(second, written);
  if (!leftOut && Listed(second) != entries) std::abort();
  if (Written(second) != written) std::abort();
  return 0;
}
