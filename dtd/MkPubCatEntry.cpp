/*
 * Turns a catalog entry into a text line and back. WriteText puts both values between double
 * quotes without escaping or checking them, and Parse finds them by the first four quotes, so
 * WriteRefusal tells beforehand whether a line would survive the round trip.
 */
#include "dtd/MkPubCatEntry.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkPubCatEntry, MkIndexedDataEntry)

namespace {
std::string_view PubCatEntryTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? std::string_view(*handle->GetText()) : std::string_view();
}

// A quote inside a value would shift the count in Parse: the identifier a"b would come back as a.
bool ReadsBack(std::string_view text) {
  return text.find_first_of("\"\r\n") == std::string_view::npos;
}
}  // namespace

MkPubCatEntry::MkPubCatEntry(MkHandle* identifier, MkHandle* file) {
  // Init clears the file, so it has to run before the handles are taken over.
  Init();
  m_key.reset(identifier);
  m_file.reset(file);
}

void MkPubCatEntry::Init() {
  MkIndexedDataEntry::Init();
  m_file = nullptr;
  m_refusalTold = false;
}

void MkPubCatEntry::Destroy() {
  SetData(nullptr);
  MkIndexedDataEntry::Destroy();
}

void MkPubCatEntry::WriteText(MkStream& stream) {
  std::string line(kKeyword);
  line += '"';
  line += PubCatEntryTextOf(m_key.get());
  line += "\" \"";
  line += PubCatEntryTextOf(m_file.get());
  line += "\"\r\n";
  stream.WriteTextOnly(line);
}

void MkPubCatEntry::SetData(MkOwner<MkHandle> file) {
  if (file == m_file)
    (void)file.release();
  else
    m_file = std::move(file);
}

std::int32_t MkPubCatEntry::Parse(std::string_view line) {
  std::size_t quotes[4];
  std::size_t from = 0;
  int found = 0;
  // In PUBLIC "a" "b" the quotes lie at 7, 9, 11 and 13, which cuts out a and b.
  for (; found < 4; ++found) {
    std::size_t at = line.find('"', from);
    if (at == std::string_view::npos) break;
    quotes[found] = at;
    from = at + 1;
  }
  // With two or three quotes the identifier is stored although the answer is 0, and the file stays
  // as it was.
  if (found >= 2) SetKey(MkMake<MkHandle>(line.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1)));
  if (found < 4) return 0;
  std::string_view file = line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1);
  SetData(MkMake<MkHandle>(file));
  // A line that names no file would answer an empty path for its identifier.
  return file.empty() ? 0 : 1;
}

const char* MkPubCatEntry::WriteRefusal() const {
  if (!ReadsBack(PubCatEntryTextOf(m_key.get())))
    return "its public identifier holds a double quote or a line end";
  if (!m_file || !m_file->IsNotEmpty()) return "it names no file";
  if (!ReadsBack(PubCatEntryTextOf(m_file.get()))) return "its file name holds a double quote or a line end";
  return nullptr;
}
