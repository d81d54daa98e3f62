// The interaction service on screen: Qt's message boxes, choosers and
// progress window, and the dialogs that requests bring to run.
#pragma once

#include <memory>

#include <QPointer>
#include <QProgressDialog>

#include "kit/core/vinteraction.h"

class vqtInteraction : public vinteraction {
 public:
  vqtInteraction();
  ~vqtInteraction() override;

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

  // The font text of a Qt font, as the font chooser answers it.
  static std::string SpecOf(const class QFont& font);

 private:
  void Repaint();
  // Led by the window active when it began, which may close first and take it along: the
  // pointer turns null then.
  QPointer<QProgressDialog> m_progress;
};
