// The view control of a file reference. Collapsed it shows the reference's box; expanded it shows
// the referenced file's content between a start-of-file and an end-of-file mark. The file is read
// on demand, the first time the reference expands (or a generation needs it), through the file
// manager; a file that does not fit where the reference stands, or that is shown around the
// reference already, is not shown.
#pragma once

#include <cstdint>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "views/MkRefVCtl.h"

class MkFileRef;
class MkFileRefBox;
class MkFileWriteMgr;
class MkPParseData;

// The file view is a sub-control of this one; it goes with it.
class MkFileRefVCtl : public MkRefVCtl {
  VK_DECLARE_CLASS(MkFileRefVCtl)
 public:
  static constexpr std::int32_t kNoCommand = 777;
  static constexpr std::int32_t kStartNumber = 105;
  static constexpr std::int32_t kBoxNumber = 104;
  static constexpr std::int32_t kEndNumber = 106;
  // The reasons a read file is not shown (the entries of the editor's alerts), and the message
  // when the reference cannot say where its file goes.
  static constexpr std::int32_t kOtherDtdAlert = 11;
  static constexpr std::int32_t kMisplacedAlert = 12;
  static constexpr std::int32_t kNoRequestText = 38;
  // Told when the file is shown around the reference already: its name in quotes first.
  static constexpr const char* kShownAroundText =
      "is not shown here: the reference stands inside that file's own content.";
  // The preference bit that makes the texts of expanded files read-only.
  static constexpr std::uint16_t kReadOnlyFilesBit = 0x0200;

  MkFileRefVCtl() = default;
  void Init() override;
  void SetUpView(const MkViewArgs& args) override;
  void Destroy() override;

  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  // 1509: the read completed; anything else goes as without data.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  void CreateItems() override;
  vsize LayoutHeader(std::int32_t x, std::int32_t y) override;
  vsize LayoutTrailer(std::int32_t x, std::int32_t y) override;
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  void AfterVisit() override;
  bool SetState(std::int16_t state) override;
  std::int32_t ScrollIntoView() override;
  void StyleChanged(std::int32_t command, std::int32_t value) override;
  std::pair<std::int16_t, std::int16_t> DefaultLimits2(std::intptr_t word) override;
  // Expanded, it shows its file between the texts: a run of mixed content ends at it.
  bool BreaksFlow() const override { return IsExpanded(); }
  std::int32_t FindPageBreak(std::int32_t a, std::int32_t b, std::int32_t pageTop) override;

  // The read file's view is built: whether it was.
  virtual void FileReady(MkManager* document);
  virtual std::int32_t BuildFileView();
  // The request to read the file with; the pending command is noted. Null when there is none.
  virtual MkOwner<MkPParseData> PrepareOpen(std::int32_t command);
  virtual void OpenFile(std::int32_t command);
  virtual void DisableSubViews();
  // Whether the file is shown around the reference already (the document's own file, or the
  // file of a reference the view stands inside).
  virtual bool ShownAround();

  MkFileRef* GetReference() const;
  MkVControl* GetFileView() const { return m_fileViewLife.IsGone() ? nullptr : m_fileView; }
  std::int32_t GetPendingCommand() const { return m_pendingCommand; }
  std::int32_t GetRequestMode() const { return m_requestMode; }
  MkFileWriteMgr* GetWriteManager() const { return m_writer.get(); }
  MkFileRefBox* GetBox() const;

 protected:
  // The item that takes the keyboard focus: the start mark while expanded, else the box.
  void FocusItem();
  // The reference's file leaves without a save question; the alert says why.
  void Refuse(std::int32_t alert);
  MkFileRef* EnclosingReference() const;

 private:
  MkVControl* m_fileView = nullptr;
  MkLifeWatch m_fileViewLife;
  std::int32_t m_pendingCommand = kNoCommand;
  std::int32_t m_requestValue = 0;
  std::int32_t m_requestMode = kNoCommand;
  MkOwner<MkFileWriteMgr> m_writer;
};
