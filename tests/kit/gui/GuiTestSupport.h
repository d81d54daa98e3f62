// A resource tree of the test's own for the GUI kit's tests: written to a
// temporary file, made the current tree for the object's life.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kit/core/vresource.h"

class GuiResources {
 public:
  explicit GuiResources(const std::string& json) : m_previous(vresource::Current()) {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varek-gui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".vr");
    std::ofstream(m_path) << json;
    vresource::SetCurrent(vresource::Load(m_path.string()));
  }
  ~GuiResources() {
    vresource::SetCurrent(m_previous);
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  GuiResources(const GuiResources&) = delete;
  GuiResources& operator=(const GuiResources&) = delete;

 private:
  vresource m_previous;
  std::filesystem::path m_path;
};

// A temporary file name that is removed with the object.
class TempPath {
 public:
  explicit TempPath(const std::string& suffix) {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varek-gui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + suffix);
  }
  ~TempPath() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  std::string String() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};
