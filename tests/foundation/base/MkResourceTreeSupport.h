// A small resource tree for tests: written to a temporary file, loaded and
// made the current tree for the fixture's life, then the old one put back.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kit/core/vresource.h"

class ScopedResourceTree {
 public:
  explicit ScopedResourceTree(const std::string& json) : m_previous(vresource::Current()) {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varek-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".vr");
    std::ofstream(m_path) << json;
    vresource::SetCurrent(vresource::Load(m_path.string()));
  }
  ~ScopedResourceTree() {
    vresource::SetCurrent(m_previous);
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  ScopedResourceTree(const ScopedResourceTree&) = delete;
  ScopedResourceTree& operator=(const ScopedResourceTree&) = delete;

 private:
  vresource m_previous;
  std::filesystem::path m_path;
};

inline constexpr const char* kTestResources = R"({
  "Strings": {
    "1099": ["General one", "Save the changes?", "Really quit?"],
    "1002": ["File text"],
    "1096": ["never read"]
  },
  "Numbers": { "1204": [8, 960, 24] }
})";
