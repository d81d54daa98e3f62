// The base of every kind of file the editor opens, saves or writes: one object per file on disk,
// shared by the documents that show it. So far only its path and copy number, and the title
// made from them, which names the file's entity set; reading, saving, choosers and the client
// documents come with the file base.
#pragma once

#include <cstdint>
#include <string>

#include "kit/core/vinstance.h"

class MkHandle;

class MkMultiFile : public vinstance {
  VK_DECLARE_CLASS(MkMultiFile)
 public:
  MkMultiFile() = default;

  // No path, copy number 0.
  void Init() override;

  // The last part of the path, followed by ":(" n ")" for the n-th open copy (n above 1); an
  // empty text without a path. A new handle the caller owns.
  virtual MkHandle* GetTitle();

  const std::string& GetPath() const { return m_path; }
  void SetPath(std::string path) { m_path = std::move(path); }
  std::int32_t GetCopyNumber() const { return m_copyNumber; }
  void SetCopyNumber(std::int32_t number) { m_copyNumber = number; }

 private:
  std::string m_path;
  std::int32_t m_copyNumber = 0;
};
