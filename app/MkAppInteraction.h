// The application's interaction service: the screen's own for every notice,
// question and chooser, but a read's progress shows in the application's
// progress window (MkProgressDialog) instead of the kit's stock box.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "kit/core/vinteraction.h"

class MkProgressDialog;

class MkAppInteraction : public vinteraction {
 public:
  // The title of a progress window whose caller gives none.
  static constexpr const char* kDefaultTitle = "Parsing Input Data";
  // Its message when the caller gives none.
  static constexpr const char* kDefaultMessage = "Reading the document";
  // The count shown moves only in steps larger than this.
  static constexpr std::int32_t kStep = 5;

  // Every request but progress goes to `covered` (not owned).
  explicit MkAppInteraction(vinteraction* covered);
  ~MkAppInteraction() override;
  MkAppInteraction(const MkAppInteraction&) = delete;
  MkAppInteraction& operator=(const MkAppInteraction&) = delete;

  // The one the application installs over the screen's service at start-up
  // and takes away when it goes; it lives as long as the process, so no
  // service installed later can keep a pointer to a freed one.
  static MkAppInteraction& OverScreen(vinteraction* screen);
  vinteraction* GetCovered() const { return m_covered; }
  // The progress window of the read going on, or null.
  MkProgressDialog* GetProgress() const { return m_progress.get(); }

  void Message(const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  bool AskOkCancel(const std::string& title, const std::string& text) override;
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override;
  // A new progress window titled `title`, showing `text` and 1 percent.
  void ProgressBegin(const std::string& title, const std::string& text, long maximum) override;
  // The percentage of `value` in the maximum, shown when it grew by more
  // than kStep.
  void ProgressStep(long value) override;
  // The window goes.
  void ProgressEnd() override;
  void Beep() override;
  std::optional<std::string> ChooseFont(const vfontRequest& request) override;
  std::optional<vpageRange> ChoosePrint(const vprintRequest& request) override;
  std::optional<vpageSetup> PageSetup(const vpageSetupRequest& request) override;
  vdialogAnswer RunDialog(const vdialogRequest& request) override;

 private:
  vinteraction* m_covered;
  MkOwner<MkProgressDialog> m_progress;
  long m_maximum = 1;
};
