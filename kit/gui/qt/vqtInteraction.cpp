/*
 * Answers the kit's requests for messages, questions, files, fonts and progress with modal Qt
 * dialogs led by the active window; print, page setup and custom dialogs are run by the function
 * the request carries. Texts are decoded on the way in and encoded on the way out. Progress is the
 * one part with state: ProgressBegin makes the window, ProgressStep moves it, ProgressEnd lets it
 * go, and steps without a window do nothing.
 */
#include "kit/gui/qt/vqtInteraction.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QProgressDialog>

#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "kit/gui/qt/vloopDriver.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtMessageBox.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vfont.h"

vqtInteraction::vqtInteraction() = default;

vqtInteraction::~vqtInteraction() { delete m_progress.data(); }

void vqtInteraction::Message(const std::string& title, const std::string& text) {
  vqtMakeMessageBox(vqtBoxKind::kNotice, title, text, QApplication::activeWindow())->exec();
}

bool vqtInteraction::AskYesNo(const std::string& title, const std::string& text) {
  // Any other result than Yes counts as no, so closing the box does too.
  return vqtMakeMessageBox(vqtBoxKind::kYesNo, title, text, QApplication::activeWindow())->exec() ==
         QMessageBox::Yes;
}

bool vqtInteraction::AskOkCancel(const std::string& title, const std::string& text) {
  return vqtMakeMessageBox(vqtBoxKind::kOkCancel, title, text, QApplication::activeWindow())->exec() ==
         QMessageBox::Ok;
}

std::optional<std::string> vqtInteraction::ChooseFile(const vchooserRequest& request) {
  std::string directory = request.directory.empty() ? vfs::CurrentDirectory() : request.directory;
  // Joined to the directory, the default name is offered in the dialog, which opens in that
  // directory.
  QString start = vqtDecode(request.defaultName.empty() ? directory : vpath::Join(directory, request.defaultName));
  QWidget* parent = QApplication::activeWindow();
  QString chosen = request.save ? QFileDialog::getSaveFileName(parent, vqtDecode(request.title), start)
                                : QFileDialog::getOpenFileName(parent, vqtDecode(request.title), start);
  // Qt answers a cancelled chooser with an empty name.
  if (chosen.isEmpty()) return std::nullopt;
  return vqtEncode(chosen);
}

void vqtInteraction::Repaint() {
  if (!m_progress) return;
  // The operation that shows progress holds the thread: paint now, and let
  // no posted event run in between.
  vloopDriver::Hold();
  // Clicks and keys stay queued, so the user cannot start something else in the middle of the
  // operation.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  vloopDriver::Release();
  if (m_progress) m_progress->repaint();  // its window may have gone meanwhile
}

void vqtInteraction::ProgressBegin(const std::string& title, const std::string& text, long maximum) {
  // A second begin without an end replaces the window; deleting null does nothing.
  delete m_progress.data();
  // The null string leaves out the cancel button. The maximum is at least 1 because Qt shows a
  // range of 0 to 0 as a busy bar.
  m_progress = new QProgressDialog(vqtDecode(text), QString(), 0, static_cast<int>(std::max(1L, maximum)),
                                   QApplication::activeWindow());
  m_progress->setWindowTitle(vqtDecode(title));
  m_progress->setMinimumDuration(0);
  // Without these two, Qt would hide and reset the window on reaching the maximum, before
  // ProgressEnd.
  m_progress->setAutoClose(false);
  m_progress->setAutoReset(false);
  m_progress->setValue(0);
  m_progress->show();
  Repaint();
}

void vqtInteraction::ProgressStep(long value) {
  if (!m_progress) return;
  m_progress->setValue(static_cast<int>(std::clamp<long>(value, 0, m_progress->maximum())));
  Repaint();
}

void vqtInteraction::ProgressEnd() {
  if (!m_progress) return;
  m_progress->hide();
  m_progress->deleteLater();
  // Cleared at once, though the window is deleted later from the event loop, so a late step finds
  // nothing to move.
  m_progress = nullptr;
}

void vqtInteraction::Beep() { QApplication::beep(); }

// A bold italic 12 point Helvetica without a style name gives "family:Helvetica-face:bold
// italic-size:12".
std::string vqtInteraction::SpecOf(const QFont& font) {
  std::string spec = "family:" + vqtEncode(font.family());
  QString face = font.styleName();
  if (face.isEmpty()) {
    if (font.bold()) face = QStringLiteral("bold");
    if (font.italic()) face += face.isEmpty() ? QStringLiteral("italic") : QStringLiteral(" italic");
  }
  if (!face.isEmpty()) spec += "-face:" + vqtEncode(face.toLower());
  char size[32];
  // Qt reports -1 points for a font sized in pixels; 12 stands in for it.
  std::snprintf(size, sizeof size, "%g", font.pointSizeF() > 0 ? font.pointSizeF() : 12.0);
  return spec + "-size:" + size;
}

std::optional<std::string> vqtInteraction::ChooseFont(const vfontRequest& request) {
  bool ok = false;
  QFont initial = vqtFont(request.font.empty() ? nullptr : vfont::FindFromSpec(request.font));
  QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), vqtDecode(request.title));
  if (!ok) return std::nullopt;
  return SpecOf(chosen);
}

std::optional<vpageRange> vqtInteraction::ChoosePrint(const vprintRequest& request) {
  return request.run ? request.run() : std::nullopt;
}

std::optional<vpageSetup> vqtInteraction::PageSetup(const vpageSetupRequest& request) {
  return request.run ? request.run() : std::nullopt;
}

vdialogAnswer vqtInteraction::RunDialog(const vdialogRequest& request) {
  return request.run ? request.run() : vdialogAnswer{};
}
