// Test helpers for the file classes: a scratch folder with files read and written whole, a
// style-query stand-in with the preference flags, the kit's failure seams put back however a
// test ends, the identity of an unprivileged user, and a file manager whose DTD registry holds
// the names a test gives it.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vfile.h"
#include "kit/core/vfs.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/varek-files-XXXXXX";
    m_path = ::mkdtemp(pattern);
  }
  ~ScratchFolder() {
    for (const std::string& name : Names()) ::unlink(Path(name).c_str());
    ::rmdir(m_path.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Dir() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(m_path.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_path;
};

// The kit's failure seams, cleared when the test ends whatever it did.
struct FailureSeams {
  ~FailureSeams() { Clear(); }
  static void Clear() {
    vfile::FailWritesForTest(false);
    vfs::FailRenamesForTest(false);
    vfs::ReadOnlyDirectoryForTest("");
  }
};

// Root passes every permission check: to see a refusal the test takes the effective identity
// of "nobody" for the object's lifetime. The folders it works in must let nobody in.
class Unprivileged {
 public:
  Unprivileged() {
    if (::geteuid() == 0) m_switched = ::seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (m_switched) (void)!::seteuid(0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  bool Ok() const { return ::geteuid() != 0; }

 private:
  bool m_switched = false;
};

// The preference flags a test asks for, installed for its lifetime.
class OptionsQueries : public MkStyleQueries {
 public:
  explicit OptionsQueries(std::int16_t options) : m_options(options) { Install(this); }
  ~OptionsQueries() override { Remove(this); }
  std::int16_t GetOptions() override { return m_options; }

 private:
  std::int16_t m_options;
};

// A file manager installed for the test's lifetime, whose registry knows the names given.
class RegistryFileManager : public MkFileManager {
 public:
  RegistryFileManager() {
    Init();
    SetInstance(this);
  }
  ~RegistryFileManager() override { SetInstance(nullptr); }
  bool IsKnownDtdName(const MkHandle* name) override {
    return name && name->GetText() && known.count(*name->GetText());
  }
  std::set<std::string> known;
};
