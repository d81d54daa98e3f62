/*
 * Hands the records of a map file to the manager that owns it. LoadInto makes the file object with
 * its owner and loads it, and ReadContents then passes on each record as soon as it is read, so
 * records before a failure stay with the owner.
 */
#include "app/MkTeXMapFile.h"

#include <exception>

#include "app/MkExportMgr.h"
#include "app/MkTeXMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vfs.h"

VK_DEFINE_CLASS(MkTeXMapFile, MkMultiFile)

bool MkTeXMapFile::IsHTMLCode(std::int32_t code) {
  switch (code) {
    case kTagCode:
    case kAttributeCode:
    case kEntityCode:
    case kAfterStartCode:
    case kContextTagCode:
      return true;
    default:
      return false;
  }
}

std::int32_t MkTeXMapFile::ReadContents(MkStream& stream) {
  auto* exports = vcast<MkExportMgr>(m_owner);
  auto* tex = vcast<MkTeXMgr>(m_owner);
  MkMapRecord record;
  // At the end every field reads empty: a record cut short there is no record.
  while (stream.ReadMapRecord(record)) {
    if (record.first == kEndCode) break;
    // The code picks the receiver and the owner's class decides whether there is one: under a TeX
    // manager, 502 reaches its tables while 601 finds no export manager and is dropped.
    if (IsHTMLCode(record.first)) {
      if (exports)
        exports->AddMapEntry(record.first, record.first, record.second, record.third, record.fourth,
                             record.fifth);
    } else if (tex) {
      tex->AddTexMapEntry(record.first, record.second, record.third, record.fourth, record.fifth);
    }
  }
  return 1;
}

void MkTeXMapFile::Destroy() {
  Close();
  MkMultiFile::Destroy();
}

bool MkTeXMapFile::LoadInto(MkManager* owner, const std::string& path) {
  // A missing file is a quiet false; the message is kept for a file that exists but fails to load.
  if (path.empty() || !vfs::Exists(path)) return false;
  auto file = MkMake<MkTeXMapFile>(owner);
  file->SetFileSpec(path);
  try {
    file->Load();
  } catch (...) {
    MkShowMessage("The map file \"" + path + "\" could not be read.\n" + ReasonOf(std::current_exception()));
    return false;
  }
  return true;
}
