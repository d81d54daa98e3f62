// Holds a generation of output back until the external files it needs are read. Every read the
// generation waits for adds one to the count and every read that ends takes one away; at 0 the
// file manager is told to run the generation, or, after any failure, to drop it and clear its
// mark. A write manager made for the reads of a nested file reports to its parent instead.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"
#include "foundation/files/MkFileManager.h"

class MkFileRef;
class MkMultiFile;

// Nothing is owned: the file reference that starts a generation keeps its write manager; the
// parent, the file, the reference and the document controller outlive it.
class MkFileWriteMgr : public MkManager {
  VK_DECLARE_CLASS(MkFileWriteMgr)
 public:
  static constexpr std::int32_t kCmdReadAdded = 3112;
  static constexpr std::int32_t kCmdReadDone = MkFileCmd::kWriteRequestDone;
  static constexpr std::int32_t kCmdReadFailed = MkFileCmd::kReadFailed;
  static constexpr std::int32_t kCmdReadRefused = MkFileManager::kCmdReadRefused;

  // For creation by class, which then runs Init: one pending request.
  MkFileWriteMgr() = default;
  // Init included; the starting request is the one pending.
  MkFileWriteMgr(MkFileWriteMgr* parent, MkMultiFile* file, MkFileRef* reference, MkManager* document);
  MkFileWriteMgr(MkFileWriteMgr* parent, MkMultiFile* file);

  void Init() override;
  using MkManager::Machine;
  // 3112 counts one more read; 3113 one read done; 1505 and 3031 one read failed. Others are
  // ignored.
  void Machine(std::int32_t command) override;

  // True while nothing failed.
  bool Succeeded() const { return m_failed == 0; }
  std::uint16_t Pending() const { return m_pending; }
  MkMultiFile* GetFile() const { return m_file; }
  MkFileRef* GetFileRef() const { return m_reference; }
  MkManager* GetDocument() const { return m_document; }

 private:
  // One read ended; at 0 the report goes to the parent or the file manager, once.
  void ReadEnded(std::int32_t command);

  std::uint16_t m_pending = 1;
  std::int32_t m_failed = 0;
  std::int32_t m_failCommand = 0;
  MkMultiFile* m_file = nullptr;
  MkFileRef* m_reference = nullptr;
  MkManager* m_document = nullptr;
  MkFileWriteMgr* m_parent = nullptr;
};
