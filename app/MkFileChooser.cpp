#include "app/MkFileChooser.h"

#include <filesystem>

#include "foundation/base/MkGlobalMethods.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"

VK_DEFINE_CLASS(MkFileChooser, vfilechsr)

void MkFileChooser::Init() {
  vfilechsr::Init();
  m_chosen.clear();
  m_accepted = 0;
  SetDirectory(vfs::CurrentDirectory());
}

bool MkFileChooser::Accept(const std::string& path) {
  return GetMode() == Mode::kOpen ? AcceptOpen(path) : AcceptSave(path);
}

bool MkFileChooser::Take(const std::string& path) {
  // Made absolute first: a relative name would mean another file once its
  // folder is the current directory.
  std::string full = path;
  if (!full.empty() && full.front() != '/') full = vpath::Join(vfs::CurrentDirectory(), full);
  std::string folder = vpath::DirectoryPart(full);
  if (!folder.empty()) vfs::SetCurrentDirectory(folder);
  // Only now: a folder that cannot be entered leaves nothing accepted.
  m_chosen = full;
  m_accepted = 1;
  return true;
}

bool MkFileChooser::AcceptOpen(const std::string& path) {
  vframeResult result = vframe([&] {
    std::error_code error;
    // A folder is no file to open either.
    if (!vfs::Exists(path) || std::filesystem::is_directory(path, error)) vraiseAbandon();
    Take(path);
  });
  if (!result) {
    MkShowMessage(kCannotOpen);
    return false;  // the chooser stays open for another choice
  }
  return m_accepted != 0;
}

bool MkFileChooser::AcceptSave(const std::string& path) {
  if (!vframe([&] { Take(path); })) return false;
  return true;
}
