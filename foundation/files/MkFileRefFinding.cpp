// Where the file of an external entity is: the identifier as a local path, looked for beside the
// entity that refers to it before the current and the program's directory; a URL other than a
// file: URL is never fetched. What nothing finds, the user is asked for.
#include <cctype>
#include <string>
#include <string_view>

#include "dtd/MkEntityListMgr.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"

namespace {

bool FileRefFindingStartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// A scheme of two or more characters before a colon: one letter would be a drive.
bool FileRefFindingHasScheme(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

int FileRefFindingHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path of a file: URL, its escapes decoded.
std::string FileRefFindingPathOfFileURL(std::string_view url) {
  url.remove_prefix(5);
  if (url.substr(0, 2) == "//") {
    url.remove_prefix(2);
    std::size_t slash = url.find('/');
    // Only this machine's files: an empty host or localhost.
    std::string_view host = url.substr(0, slash);
    if (!host.empty() && !(host.size() == 9 && FileRefFindingStartsWithNoCase(host, "localhost"))) return {};
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  std::string path;
  for (std::size_t i = 0; i < url.size(); ++i) {
    int high = url[i] == '%' && i + 2 < url.size() ? FileRefFindingHexValue(url[i + 1]) : -1;
    int low = high >= 0 ? FileRefFindingHexValue(url[i + 2]) : -1;
    if (low < 0) {
      path.push_back(url[i]);
      continue;
    }
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return path;
}

}  // namespace

std::string MkFileRef::FindEntityFile(std::string_view identifier, std::string_view besideDirectory) {
  std::string path(identifier);
  if (FileRefFindingStartsWithNoCase(path, "file:")) {
    path = FileRefFindingPathOfFileURL(path);
  } else if (FileRefFindingHasScheme(path)) {
    return {};
  }
  if (path.empty()) return {};
  if (path.front() == '/') return vfs::Exists(path) ? path : std::string();
  for (const std::string& directory :
       {std::string(besideDirectory), vfs::CurrentDirectory(), vfs::ProgramDirectory()}) {
    if (directory.empty()) continue;
    std::string candidate = vpath::Join(directory, path);
    if (vfs::Exists(candidate)) return candidate;
  }
  return vfs::Exists(path) ? path : std::string();
}

std::string MkFileRef::LocateOrChoose(const MkHandle* name, std::string_view besideDirectory) {
  const std::string* text = name ? name->GetText() : nullptr;
  std::string path = FindEntityFile(text ? std::string_view(*text) : std::string_view(), besideDirectory);
  if (!path.empty()) return path;
  SetChosen(1);
  // Deleted, not destroyed as a file: it never had a user.
  auto asker = MkMake<MkMultiFile, MkEnd::Delete>();
  return asker->ChooseOutputFile(MkFileCmd::kChooseReferenced, vcast<MkHandle>(GetEntityName()));
}

void MkFileRef::RememberChosenFile(MkEntityListMgr* entities, const std::string& path, bool keep) {
  const auto* name = vcast<MkHandle>(GetEntityName());
  auto* entity = entities && name ? vcast<MkExternalEntity>(entities->Find(name, GetKind())) : nullptr;
  if (!entity || entity->GetIdKind() != MkExternalEntity::kIdPublic) return;
  // The entity's own text is its public identifier; its GetText answers the file.
  if (MkPubCatMgr* catalog = MkPubCatMgr::Global()) catalog->RememberChosenFile(entity->MkEntity::GetText(), path, keep);
}

void MkFileRef::MakeEntityTextFile(MkEntityListMgr* entities, const std::string& besideDirectory) {
  const auto* name = vcast<MkHandle>(GetEntityName());
  MkHandle* text = entities && name ? entities->GetEntText(name, GetKind()) : nullptr;
  SetChosen(0);
  std::string path = LocateOrChoose(text, besideDirectory);
  if (path.empty() || GetFile()) return;
  // A file the user chose for a public identifier is the catalog's answer from now on; the
  // parse that asked keeps it or drops it with its outcome.
  if (WasChosen()) RememberChosenFile(entities, path, false);
  // A plain file reads its bytes; it ends with this reference, its only user.
  auto file = MkMake<MkMultiFile>();
  file->SetFileSpec(path);
  SetFileOnly(file.release());
}
