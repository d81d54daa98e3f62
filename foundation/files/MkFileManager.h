// The one global manager of file reading. It runs one read at a time and posts a request that
// arrives during a read again; it completes each read: documents whose DTD models have the same
// name share one model, the document controller builds its sub-controllers, and every
// controller that waits for the reference is told that the read completed or failed. It keeps
// the registry of loaded DTD models, the two save flags that the stored form consults (a DTD
// template output sets them for its kind of template and sets them back), and the pending
// generation of output, which runs once the reads it needs are complete.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"

class MkEddInfo;
class MkFileRef;
class MkHandle;
class MkMultiFile;
class MkPParseData;
class MkParseCompEvnt;
class MkStartReadEvnt;
class MkVersion;

// The application makes the manager at start-up and installs it; while none is installed both
// save flags are 1. Owned: the parse request of the current read. Not owned: the references,
// controllers, files and DTD models it names; each of them may go while the manager waits, so
// it watches them and never calls one that is gone. The last version is the reading document's.
class MkFileManager : public MkVControl {
  VK_DECLARE_CLASS(MkFileManager)
 public:
  static constexpr std::int32_t kControlKind = 33;
  // The generation command while none was requested.
  static constexpr std::int32_t kNoGeneration = 1000;

  // Commands with data.
  static constexpr std::int32_t kCmdStartRead = 3029;
  static constexpr std::int32_t kCmdStartReadWithRequest = 3104;
  static constexpr std::int32_t kCmdCompleteNewDocument = 3130;
  // With a number n (bit 0: the entity set is written, bit 1: the root unit is written), unless
  // the flags are latched already; and setting them back to 1 and 1.
  static constexpr std::int32_t kCmdSetSaveFlags = MkFileCmd::kTemplateDTD;
  static constexpr std::int32_t kCmdResetSaveFlags = MkFileCmd::kResetSaveFlags;
  static constexpr std::int32_t kSaveEntitySet = 1;
  static constexpr std::int32_t kSaveRootUnit = 2;
  // A generation is requested (number: the output command, object: the file reference).
  static constexpr std::int32_t kCmdGenerationRequest = MkFileCmd::kGenerationPending;
  static constexpr std::int32_t kCmdGenerationRequestByRef = 3128;
  // The controller of a generation (object).
  static constexpr std::int32_t kCmdGenerationController = 3129;
  // Every read a generation waited for is done (object: the controller); its edit manager
  // answers with 3009.
  static constexpr std::int32_t kCmdRunWhenReady = 3110;

  // Commands without data.
  static constexpr std::int32_t kCmdReadComplete = MkFileCmd::kReadComplete;
  static constexpr std::int32_t kCmdReadFailed = MkFileCmd::kReadFailed;
  static constexpr std::int32_t kCmdReadRefused = 3031;
  static constexpr std::int32_t kCmdNoFile = MkFileCmd::kDetachNoSave;
  static constexpr std::int32_t kCmdRunGeneration = MkOutputCode::kSGML;
  static constexpr std::int32_t kCmdRunGenerationXML = MkOutputCode::kXML;
  static constexpr std::int32_t kCmdRunGenerationXMLBare = MkOutputCode::kXMLAlt;
  static constexpr std::int32_t kCmdClearFailed = 3030;
  // The pending command for the generate commands of every SGML kind.
  static constexpr std::int32_t kCmdGenerateSGMLAll = MkOutputCode::kSGMLAlt;
  // The parse request modes under which a referenced file may bring a DTD of another name.
  static constexpr std::int32_t kModeKeepOwnDtd = 800;
  static constexpr std::int32_t kModeKeepOwnDtdB = 803;
  static constexpr std::int32_t kModeKeepOwnDtdC = 804;
  // Told when a read an output needed failed and the output is dropped: "The output", or "The
  // output of" and the document's file name in quotes, then the reason.
  static constexpr const char* kOutputText = "The output";
  static constexpr const char* kOutputOfText = "The output of";
  static constexpr const char* kGenerationDroppedText =
      "was not written: a file it refers to could not be read.";
  // The two questions asked before a parsed document gives up its own DTD model.
  static constexpr std::int32_t kShareQuestion = 19;
  static constexpr std::int32_t kShareConfirmation = 20;

  // For creation by class, which then runs Init.
  MkFileManager();

  // Attached as control kind 33 with nothing else; both save flags 1; generation command 1000.
  void Init() override;
  // The parse request and the registry; uninstalls itself when installed.
  void Destroy() override;
  // The commands with data above, and 3030 with the file reference of a generation whose read
  // failed; the data is the manager's and deleted once it is used. Other commands are ignored.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // The commands without data above; others are ignored.
  void Machine(std::int32_t command) override;

  // The controller waits for the end of the reference's read.
  virtual void AddPair(MkFileRef* reference, MkManager* controller);
  // The registry entry of this model goes; the DTD model calls it when it is deleted.
  virtual void ForgetDtdModel(MkEddInfo* model);
  virtual bool IsKnownDtdName(const MkHandle* name);
  // The first save flag (the editor file writes its entity set) and the second (the document
  // writes its root unit).
  virtual std::pair<std::int32_t, std::int32_t> GetSaveFlags();
  virtual std::int32_t GetPendingCommand() const { return m_pendingCommand; }
  // The output command of the generation requested last, as it was asked for.
  std::int32_t GetGenerationCommand() const { return m_generationCommand; }
  virtual MkPParseData* GetParseData() const { return m_parseData.get(); }
  virtual void SetLastVersion(MkVersion* version);
  virtual MkVersion* GetLastVersion();

  bool IsBusy() const { return m_busy != 0; }
  bool LastReadFailed() const { return m_lastReadFailed != 0; }
  bool IsGenerationPending() const { return m_generationPending != 0; }
  MkFileRef* GetCurrentReference() const { return m_currentRef; }
  MkManager* GetCurrentController() const { return m_currentController; }
  // The number of controllers still waiting for a read.
  std::int32_t WaitingCount() const { return static_cast<std::int32_t>(m_waiting.size()); }
  // The registered model of that name, or null.
  MkEddInfo* RegisteredModel(const MkHandle* name);

  // The installed manager, or null.
  static MkFileManager* Instance();
  static void SetInstance(MkFileManager* manager);
  // The installed manager's save flags, (1, 1) without one.
  static std::pair<std::int32_t, std::int32_t> CurrentSaveFlags();

 private:
  struct Waiting {
    MkManager* controller;
    MkLifeWatch controllerLife;
    MkFileRef* reference;
    MkLifeWatch referenceLife;
  };
  struct Registered {
    std::string name;
    MkEddInfo* model;
    std::uint8_t flag;
  };

  void StartRead(std::int32_t command, MkOwner<MkStartReadEvnt> event);
  void StartReadWithRequest(std::int32_t command, MkOwner<MkStartReadEvnt> event);
  void CompleteNewDocument(MkOwner<MkStartReadEvnt> event);
  // Posts the request, with the parse request it carries, again for after the current read;
  // drops both when it names something gone.
  void Defer(std::int32_t command, MkOwner<MkStartReadEvnt> event, MkOwner<MkPParseData> request);
  // Takes controller and reference from the event, or false when either is gone or missing.
  bool TakeCurrent(MkStartReadEvnt* event);
  void ReplaceParseData(MkOwner<MkPParseData> request);
  // The current reference, unless it went during the read.
  MkFileRef* LiveCurrentReference() const;
  void Completed();
  void Failed(std::int32_t command);
  void EndRead();
  // The waiting entries of the current reference, taken off the list, last first.
  std::vector<Waiting> TakeWaitingForCurrent();
  void NotifyParsed(std::int32_t command, MkOwner<MkParseCompEvnt> event);
  void NotifyFailed(std::int32_t command);
  MkEddInfo* LookUpRegistry(MkEddInfo* model, MkFileRef* reference);
  // A read the reference's generation needed failed: its pending request goes, and the user
  // is told that the output was not written.
  void DropGeneration(MkFileRef* reference);
  void RunGeneration();
  void RunWhenReady(MkMachineData* data);

  MkFileRef* m_currentRef = nullptr;
  MkLifeWatch m_currentRefLife;
  MkManager* m_currentController = nullptr;
  MkLifeWatch m_currentControllerLife;
  MkMultiFile* m_generationFile = nullptr;
  MkFileRef* m_generationRef = nullptr;
  MkLifeWatch m_generationRefLife;
  std::int32_t m_busy = 0;
  std::int32_t m_flagsLatched = 0;
  std::int32_t m_generationPending = 0;
  std::int32_t m_lastReadFailed = 0;
  std::int32_t m_generationCommand = kNoGeneration;
  std::int32_t m_pendingCommand = 0;
  std::int32_t m_firstSaveFlag = 1;
  std::int32_t m_secondSaveFlag = 1;
  MkOwner<MkPParseData> m_parseData;
  MkVersion* m_lastVersion = nullptr;
  std::vector<Waiting> m_waiting;
  std::vector<Registered> m_registry;
};
