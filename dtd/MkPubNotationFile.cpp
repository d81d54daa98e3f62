/*
 * Keeps the list of applications that is stored behind the indexed entries, and finds or adds a
 * path in it. Entries refer to an application by its 1-based position, so a new path goes to the
 * end and leaves the positions already stored in entries as they are. Both reading and choosing go
 * through PositionOfPath first, which keeps a path from being listed twice.
 */
#include "dtd/MkPubNotationFile.h"

#include <memory>
#include <string>

#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkPubNotationFile, MkIndexedDataFile)

void MkPubNotationFile::Init() {
  MkIndexedDataFile::Init();
  m_applications = MkMake<MkIList, MkEnd::WithObjects>();
}

void MkPubNotationFile::Destroy() {
  m_applications.reset();
  MkIndexedDataFile::Destroy();
}

std::int32_t MkPubNotationFile::ReadContents(MkStream& stream) {
  MkIndexedDataFile::ReadContents(stream);
  // Empties the list from its end, so the positions still to be deleted do not shift; a second
  // read would otherwise add to the first.
  for (std::int32_t p = m_applications->Count(); p >= 1; --p) m_applications->DeleteAt(p);
  std::int32_t count = MkReadStoredCount(stream, 4, "MkPubNotationFile::ReadContents", "application");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    auto* path = vcast<MkHandle>(object);
    // The order of the tests matters: the text is dereferenced only when the object is a string
    // that has one. Of two equal paths the first read stays.
    if (!path || !path->GetText() || PositionOfPath(*path->GetText()) != 0) {
      MkDropObject(object);
      continue;
    }
    Append(path);
  }
  // Cleared last, so that filling the list from the file does not count as a change to save.
  SetModified(0);
  return 1;
}

std::int32_t MkPubNotationFile::WriteContents(MkStream& stream) {
  MkIndexedDataFile::WriteContents(stream);
  std::int32_t count = m_applications->Count();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(ApplicationAt(p));
  return 1;
}

std::string MkPubNotationFile::LocatedName() const {
  return "Notations";
}

MkPubNotationEntry* MkPubNotationFile::FindEntry(const MkHandle* identifier) const {
  return vcast<MkPubNotationEntry>(FindKey(identifier));
}

MkPubNotationEntry* MkPubNotationFile::NotationEntryAt(std::int32_t position) const {
  return vcast<MkPubNotationEntry>(EntryAt(position));
}

MkHandle* MkPubNotationFile::ApplicationAt(std::int32_t position) const {
  return vcast<MkHandle>(m_applications->ObjectAt(position));
}

std::int32_t MkPubNotationFile::AddApplication() {
  std::string path = ChooseOutputFile(MkFileCmd::kChooseApplication, nullptr);
  std::int32_t position = path.empty() ? 0 : AddApplicationPath(path);
  // An empty path from the chooser ends here too, so a caller never gets 0 back; the manager calls
  // this inside a vframe to catch the cancel.
  if (position == 0) vraiseAbandon();
  return position;
}

std::int32_t MkPubNotationFile::AddApplicationPath(const std::string& path) {
  if (path.empty()) return 0;
  // A path listed already gives its old position and leaves the file unmodified.
  if (std::int32_t listed = PositionOfPath(path)) return listed;
  Append(new MkHandle(std::string_view{path}));
  SetModified(1);
  return m_applications->Count();
}

void MkPubNotationFile::Append(MkHandle* path) {
  // The handle with the last part is temporary: its text goes to the item and the rest is deleted
  // on return, while `path` itself becomes the item's object.
  std::unique_ptr<MkHandle> name(MkLastPathPart(path->GetText()));
  // Names may repeat: two programs of one name in different folders are two applications.
  m_applications->Append(new MkItem(name->TakeText(), 0, 0, path));  // the list owns both
}

// Compares whole paths byte for byte. 0 can mean "not listed" because positions start at 1, and
// entries use the same 0 for "not linked".
std::int32_t MkPubNotationFile::PositionOfPath(const std::string& path) const {
  for (std::int32_t p = 1, n = m_applications->Count(); p <= n; ++p) {
    const MkHandle* listed = ApplicationAt(p);
    if (listed && listed->GetText() && *listed->GetText() == path) return p;
  }
  return 0;
}
