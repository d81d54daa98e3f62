// Test helper: a resource tree whose string lists of the markup syntax hold "list:entry" in every
// entry, made the current tree while it lives, so tests see which list and entry a word came from.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kit/core/vresource.h"

namespace syntaxtest {

class MarkedWordTree {
 public:
  MarkedWordTree() : m_previous(vresource::Current()) {
    m_path = std::filesystem::temp_directory_path() / ("varek-syntax-" + std::to_string(::getpid()) + ".vr");
    std::ofstream(m_path) << Json();
    vresource::SetCurrent(vresource::Load(m_path.string()));
  }
  ~MarkedWordTree() {
    vresource::SetCurrent(m_previous);
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  MarkedWordTree(const MarkedWordTree&) = delete;
  MarkedWordTree& operator=(const MarkedWordTree&) = delete;

  static std::string Mark(long list, long entry) {
    return std::to_string(list) + ":" + std::to_string(entry);
  }

 private:
  static std::string Json() {
    const struct {
      long list, count;
    } lists[] = {{1200, 71}, {1201, 99}, {1202, 99}, {1203, 499}, {1212, 99}};
    std::string json = "{\"Strings\": {";
    for (const auto& l : lists) {
      if (l.list != 1200) json += ",";
      json += "\"" + std::to_string(l.list) + "\": [";
      for (long entry = 1; entry <= l.count; ++entry) {
        if (entry > 1) json += ",";
        json += "\"" + Mark(l.list, entry) + "\"";
      }
      json += "]";
    }
    return json + "}}";
  }

  vresource m_previous;
  std::filesystem::path m_path;
};

}  // namespace syntaxtest
