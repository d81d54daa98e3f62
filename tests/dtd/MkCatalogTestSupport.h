// Test helpers for the catalog and the notation file: a scratch folder removed afterwards, and
// whole-file reads and writes of bytes.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"

// Gives a test its own directory, made by mkdtemp, and deletes it with its contents when the
// object goes out of scope. The free functions write and read whole files in binary at paths built
// with Path, and turn a handle into text that can be compared.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varek-catalog-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the path is kept only after success;
    // otherwise m_path stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  // The names in the folder, sorted.
  std::string Listing() const {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
      all.push_back(entry.path().filename());
    std::sort(all.begin(), all.end());
    for (const auto& name : all) names += name + " ";
    // The last name has a space after it too: files b and a give "a b ".
    return names;
  }

 private:
  std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string CatalogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}
