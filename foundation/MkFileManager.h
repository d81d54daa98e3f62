// The one global manager of file reading. So far it keeps what the stored form of a document
// consults while it is written and read: the two save flags, which a DTD template output sets
// for its kind of template and sets back afterwards, and the version of the document being
// read. The reads, the DTD registry and the pending output come with the file classes.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/MkVControl.h"

class MkVersion;

// The application makes the manager at start-up and installs it; while none is installed both
// save flags are 1. The last version is not owned: the document that read it keeps it.
class MkFileManager : public MkVControl {
  VK_DECLARE_CLASS(MkFileManager)
 public:
  static constexpr std::int32_t kControlKind = 33;
  // With a number n (bit 0: the entity set is written, bit 1: the root unit is written), unless
  // the flags are latched already; and setting them back to 1 and 1.
  static constexpr std::int32_t kCmdSetSaveFlags = 3010;
  static constexpr std::int32_t kCmdResetSaveFlags = 3106;
  static constexpr std::int32_t kSaveEntitySet = 1;
  static constexpr std::int32_t kSaveRootUnit = 2;

  // For creation by class, which then runs Init.
  MkFileManager() = default;

  // Attached as control kind 33 with nothing else; both save flags 1.
  void Init() override;
  // Uninstalls itself when installed.
  void Destroy() override;
  // 3010 (number) sets the save flags; the data is deleted. Other commands are ignored.
  void Machine(std::int32_t command, MkMachineData* data) override;
  // 3106 sets the save flags back.
  void Machine(std::int32_t command) override;

  // The first save flag (the editor file writes its entity set) and the second (the document
  // writes its root unit).
  virtual std::pair<std::int32_t, std::int32_t> GetSaveFlags();
  virtual void SetLastVersion(MkVersion* version);
  virtual MkVersion* GetLastVersion();

  // The installed manager, or null.
  static MkFileManager* Instance();
  static void SetInstance(MkFileManager* manager);
  // The installed manager's save flags, (1, 1) without one.
  static std::pair<std::int32_t, std::int32_t> CurrentSaveFlags();

 private:
  std::int32_t m_firstSaveFlag = 1;
  std::int32_t m_secondSaveFlag = 1;
  std::int32_t m_flagsLatched = 0;
  MkVersion* m_lastVersion = nullptr;  // not owned
};
