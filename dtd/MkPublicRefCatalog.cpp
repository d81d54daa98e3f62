/*
 * Keeps the catalog as text: reading splits the bytes into lines and comma-separated records that
 * entries parse themselves, and writing lets each entry put itself out again. Resolve looks an
 * identifier up and otherwise asks the user, listing the choice provisionally until the parse
 * ends. What it returns comes from m_answers and not from the entry, so the pointer outlives an
 * entry that is dropped. Records that cannot be read or written are collected and told in one
 * message.
 */
#include "dtd/MkPublicRefCatalog.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dtd/MkPubCatEntry.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkPublicRefCatalog, MkIndexedDataFile)

namespace {
std::string PublicRefCatalogReadAll(MkStream& stream) {
  std::string bytes;
  char buffer[4096];
  for (std::int32_t n; (n = stream.ReadBytes(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// A record as a message shows it: a very long one is cut, at a character's start.
std::string Shown(std::string_view record) {
  if (record.size() <= MkPublicRefCatalog::kShownRecordLength) return std::string(record);
  // Bytes of the form 10xxxxxx continue a UTF-8 character. When the cut falls on the second byte
  // of a two-byte character, it moves back by one and the whole character is left out.
  std::size_t cut = MkPublicRefCatalog::kShownRecordLength;
  while (cut > 0 && (static_cast<unsigned char>(record[cut]) & 0xC0) == 0x80) --cut;
  return std::string(record.substr(0, cut)) + "...";
}

// The view points into the handle's text, so it must not be used after the handle is deleted;
// callers that need the text longer copy it.
std::string_view PublicRefCatalogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? std::string_view(*handle->GetText()) : std::string_view();
}
}  // namespace

void MkPublicRefCatalog::Init() {
  MkIndexedDataFile::Init();
  m_answers.clear();
}

void MkPublicRefCatalog::Destroy() {
  // Ends the handles Resolve has given out.
  m_answers.clear();
  MkIndexedDataFile::Destroy();
}

std::int32_t MkPublicRefCatalog::ReadContents(MkStream& stream) {
  DeleteAllEntries();
  // Must live until the refusals are told: the lines, the records and the refused list are all
  // views into these bytes.
  std::string bytes = PublicRefCatalogReadAll(stream);
  std::string_view rest(bytes);
  std::vector<std::pair<std::int32_t, std::string_view>> refused;  // the first few records without a file
  std::int32_t refusedCount = 0;
  for (std::int32_t line = 1; !rest.empty(); ++line) {
    std::size_t end = rest.find_first_of("\r\n");
    std::string_view text = rest.substr(0, end);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      // CR LF counts as one line end, so line numbers in the message stay right; a lone CR or LF
      // ends a line as well.
      bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
      rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    // Records within the line end at a comma outside double quotes.
    bool quoted = false;
    std::size_t start = 0;
    // Runs one step past the last character, so the final record is closed without a comma, even
    // when a quote is still open. In `a "x,y", b "z"` only the second comma splits, which gives
    // two records.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] == '"') quoted = !quoted;
      if (i < text.size() && (quoted || text[i] != ',')) continue;
      std::string_view record = text.substr(start, i - start);
      // Moved on before the tests below, so a blank or refused record does not become part of the
      // next one.
      start = i + 1;
      std::size_t first = record.find_first_not_of(" \t");
      if (first == std::string_view::npos) continue;
      // Only an asterisk that begins a record starts a comment; one further inside belongs to the
      // record.
      if (record[first] == '*') break;  // the rest of the line is a comment
      if (ReadRecord(record)) continue;
      // The list is capped but the count goes on, so the message can tell how many are not shown.
      if (refused.size() < kShownRefusals) refused.emplace_back(line, record);
      ++refusedCount;
    }
  }
  if (refusedCount > 0) TellRefused(refused, refusedCount);
  SetModified(0);
  return 1;
}

bool MkPublicRefCatalog::ReadRecord(std::string_view record) {
  MkOwner<MkPubCatEntry, MkEnd::Delete> entry = MkMake<MkPubCatEntry, MkEnd::Delete>();
  if (!entry->Parse(record)) return false;
  // A dropped duplicate still returns true: the record was readable and is not reported as
  // refused.
  AddEntry(std::move(entry), kKept);  // a later entry of a listed identifier is dropped
  return true;
}

// Needs at least one record in `shown`, as the caller ensures by counting first. The first is told
// in full and the others are listed below it.
void MkPublicRefCatalog::TellRefused(const std::vector<std::pair<std::int32_t, std::string_view>>& shown,
                                     std::int32_t count) const {
  // One message for the whole file: a damaged catalog must not stack up a box per line.
  const std::string file = GetFileSpec();
  std::string text = std::string(kInvalidEntryText) + Shown(shown.front().second) + "\n(line " +
                     std::to_string(shown.front().first) + " of " + file +
                     ": it names no file, so it is left out)";
  if (count > 1) {
    text += "\n" + std::to_string(count - 1) + (count == 2 ? " more record names" : " more records name") +
            " no file and " + (count == 2 ? "is" : "are") + " left out as well:";
    for (std::size_t i = 1; i < shown.size(); ++i)
      text += "\nline " + std::to_string(shown[i].first) + ": " + Shown(shown[i].second);
    // With 7 refused and 5 kept, the text says "6 more", lists four of them and ends with "(and 2
    // more)".
    std::int32_t unshown = count - static_cast<std::int32_t>(shown.size());
    if (unshown > 0) text += "\n(and " + std::to_string(unshown) + " more)";
  }
  MkShowMessage(text);
}

std::int32_t MkPublicRefCatalog::WriteContents(MkStream& stream) {
  std::string refused;
  for (std::int32_t p = 1, n = EntryCount(); p <= n; ++p) {
    MkPubCatEntry* entry = CatalogEntryAt(p);
    if (!entry) continue;
    const char* reason = entry->WriteRefusal();
    if (!reason) {
      entry->WriteText(stream);
      continue;
    }
    // Told once per entry: the catalog is saved after each change in the dialog, and the same
    // refusal would come up every time. The entry stays in memory, only the file lacks it.
    if (entry->WasRefusalTold()) continue;
    entry->SetRefusalTold();
    refused += "\n\"" + std::string(PublicRefCatalogTextOf(entry->GetKey())) + "\": " + reason;
  }
  if (!refused.empty())
    MkShowMessage("These catalog entries were not written to " + GetFileSpec() +
                  ", since they would not read back as they are:" + refused);
  return 1;
}

std::string MkPublicRefCatalog::LocatedName() const {
  return "catalog";
}

MkHandle* MkPublicRefCatalog::FindFile(const MkHandle* identifier) const {
  auto* entry = vcast<MkPubCatEntry>(FindKey(identifier));
  MkHandle* file = entry ? entry->GetData() : nullptr;
  // An entry without a file name answers the same as no entry.
  return file && file->IsNotEmpty() ? file : nullptr;
}

MkHandle* MkPublicRefCatalog::Resolve(const MkHandle* identifier) {
  if (!identifier) return nullptr;
  if (MkHandle* file = FindFile(identifier)) return Answer(std::string(PublicRefCatalogTextOf(file)));
  // A cancel raises out of this call before an entry is made, so nothing is listed.
  MkHandle* chosen = AskFile(identifier);
  // Copied first, since `chosen` belongs to the entry afterwards and may be deleted with it.
  std::string path(PublicRefCatalogTextOf(chosen));
  AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle(identifier->CopyText()), chosen),
           kProvisional);  // both pass to the entry
  return Answer(path);
}

// The caller owns the handle returned.
MkHandle* MkPublicRefCatalog::AskFile(const MkHandle* identifier) {
  std::string path = ChooseOutputFile(MkFileCmd::kChooseReferenced, identifier);
  if (path.empty()) vraiseAbandon();
  return new MkHandle(std::string_view{path});
}

MkPubCatEntry* MkPublicRefCatalog::CatalogEntryAt(std::int32_t position) const {
  return vcast<MkPubCatEntry>(EntryAt(position));
}

// Holds one handle for each different text, so repeated questions for a file get the same pointer
// and add nothing. The handle is allocated apart from the map, so its address stays the same when
// more answers are added.
MkHandle* MkPublicRefCatalog::Answer(const std::string& text) {
  std::unique_ptr<MkHandle>& answer = m_answers[text];
  if (!answer) answer.reset(new MkHandle(std::string_view{text}));
  return answer.get();
}
