// A map file: the plain-text records that steer generated output ("HTMLMap.txt", "TeXMap.txt").
// Each record is five fields (code, key name, key number, value text, value number); the file
// ends at a record of code 9999 or at its end, where an incomplete last record is dropped. The
// records go to the manager that owns the file: the HTML codes to the export manager, every
// other code to the TeX manager; a record its owner does not take is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/files/MkMultiFile.h"

class MkManager;

class MkTeXMapFile : public MkMultiFile {
  VK_DECLARE_CLASS(MkTeXMapFile)
 public:
  // The code that ends a map file.
  static constexpr std::int32_t kEndCode = 9999;
  // The codes of the HTML map: element tags, attribute names, entity texts, texts after start
  // tags, tags by parent.
  static constexpr std::int32_t kTagCode = 601;
  static constexpr std::int32_t kAttributeCode = 602;
  static constexpr std::int32_t kEntityCode = 604;
  static constexpr std::int32_t kAfterStartCode = 610;
  static constexpr std::int32_t kContextTagCode = 611;

  MkTeXMapFile() = default;
  explicit MkTeXMapFile(MkManager* owner) : m_owner(owner) {}

  // Every record to the owner, until code 9999 or the end; 1.
  std::int32_t ReadContents(MkStream& stream) override;
  // Closes the file, then the file base's.
  void Destroy() override;

  static bool IsHTMLCode(std::int32_t code);
  // Reads the file at `path` into the owner when it exists: whether it was read. A file that
  // exists but cannot be read is told to the user, naming it.
  static bool LoadInto(MkManager* owner, const std::string& path);

 private:
  MkManager* m_owner = nullptr;  // not owned
};
