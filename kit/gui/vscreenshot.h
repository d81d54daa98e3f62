// The picture mode of a run with nobody at the screen: a PNG picture of a
// window, or of the first message box put up before that picture, drawn
// over the window. While it is installed no question waits for a user.
#pragma once

#include <functional>
#include <string>

#include "kit/core/vinteraction.h"

class vdialog;
enum class vqtBoxKind;

// Stands in for the interaction service: every notice and question is
// written to standard error and answered with its default button (OK, No,
// Cancel), the first one drawn into the picture before it is answered;
// choosers and dialogs are cancelled; progress is not shown.
class vscreenshot : public vinteraction {
 public:
  // Installs itself over the interaction installed now.
  explicit vscreenshot(std::string path);
  // Puts the one installed before back when this is still the installed one.
  ~vscreenshot() override;
  vscreenshot(const vscreenshot&) = delete;
  vscreenshot& operator=(const vscreenshot&) = delete;

  // The window the picture shows, asked for when it is taken; null, or a
  // window that is not open, gives a picture of a message box alone.
  void SetWindow(std::function<vdialog*()> window) { m_window = std::move(window); }
  // Takes the picture of the window now, unless one was taken already.
  void Take();
  bool IsTaken() const { return m_taken; }
  // The picture was taken but the file could not be written.
  bool HasFailed() const { return m_failed; }
  const std::string& GetPath() const { return m_path; }

  void Message(const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  bool AskOkCancel(const std::string& title, const std::string& text) override;
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override;
  void ProgressBegin(const std::string& title, const std::string& text, long maximum) override;
  void ProgressStep(long value) override;
  void ProgressEnd() override;
  void Beep() override;
  std::optional<std::string> ChooseFont(const vfontRequest& request) override;
  std::optional<vpageRange> ChoosePrint(const vprintRequest& request) override;
  std::optional<vpageSetup> PageSetup(const vpageSetupRequest& request) override;
  vdialogAnswer RunDialog(const vdialogRequest& request) override;

 private:
  // Draws the box of that kind into the picture when none was taken yet.
  void Draw(vqtBoxKind kind, const std::string& title, const std::string& text);
  std::string m_path;
  std::function<vdialog*()> m_window;
  vinteraction* m_previous = nullptr;
  bool m_taken = false;
  bool m_failed = false;
};
