/*
 * Passes questions and choosers on to the console's interaction and returns its answers, while
 * saving at most one PNG on the side. Take saves the window alone; Draw, reached from the message
 * and the two questions, lays the box over the window. Both claim the same m_taken flag, so
 * whichever runs first makes the picture and later calls leave the file alone.
 */
#include "kit/gui/vscreenshot.h"

#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPixmap>

#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vqtMessageBox.h"
#include "kit/gui/vdialog.h"

namespace {

// The window as it shows now; a null picture when it is not open.
QPixmap WindowPicture(vdialog* window) {
  if (!window || !window->IsOpen()) return {};
  vdialogWindow& frame = window->EnsureWindow();
  // Applies layout changes that are still pending, which the grab could otherwise miss.
  if (frame.layout()) frame.layout()->activate();
  return frame.grab();
}

// The box as it would show, never on the screen: shown there it could take
// the activation from the program's windows.
QPixmap BoxPicture(QMessageBox& box) {
  // Has to be set before show, which then polishes and lays out the box as usual without putting
  // it on the screen.
  box.setAttribute(Qt::WA_DontShowOnScreen);
  box.show();
  QPixmap picture = box.grab();
  box.hide();
  return picture;
}

}  // namespace

vscreenshot::vscreenshot(std::string path) : m_path(std::move(path)) { m_previous = vinteractInstall(this); }

vscreenshot::~vscreenshot() {
  // When another interaction was installed over this one since, putting m_previous back would
  // throw that one out.
  if (&vinteract() == this) vinteractInstall(m_previous);
}

void vscreenshot::Take() {
  if (m_taken) return;
  // Set before the work, so a message raised while the window is being saved finds the picture
  // taken and Draw returns at once.
  m_taken = true;
  vdialog* window = m_window ? m_window() : nullptr;
  m_failed = !window || !window->SavePng(m_path);
}

void vscreenshot::Draw(vqtBoxKind kind, const std::string& title, const std::string& text) {
  if (m_taken) return;
  m_taken = true;
  QPixmap window = WindowPicture(m_window ? m_window() : nullptr);
  std::unique_ptr<QMessageBox> box = vqtMakeMessageBox(kind, title, text, nullptr);
  QPixmap front = BoxPicture(*box);
  // Large enough for both: a window of 400 by 300 and a box of 500 by 120 give 500 by 300, with
  // the box at 0, 90. A null window picture counts as 0 by 0, which leaves the size of the box.
  QImage picture(window.size().expandedTo(front.size()), QImage::Format_RGB32);
  picture.fill(box->palette().window().color());
  QPainter painter(&picture);
  if (!window.isNull()) painter.drawPixmap(0, 0, window);
  // Centred over the window, as the box stands over its window on screen.
  const QRect place((picture.width() - front.width()) / 2, (picture.height() - front.height()) / 2, front.width(),
                    front.height());
  painter.drawPixmap(place.topLeft(), front);
  // The frame the window system would draw round it.
  painter.setPen(box->palette().dark().color());
  // A one pixel pen draws one pixel beyond the rectangle's width and height, so both shrink by 1
  // to keep the frame on the box.
  painter.drawRect(place.adjusted(0, 0, -1, -1));
  painter.end();
  m_failed = !picture.save(QString::fromStdString(m_path), "PNG");
}

void vscreenshot::Message(const std::string& title, const std::string& text) {
  vinteractConsole().Message(title, text);
  Draw(vqtBoxKind::kNotice, title, text);
}

bool vscreenshot::AskYesNo(const std::string& title, const std::string& text) {
  bool yes = vinteractConsole().AskYesNo(title, text);
  Draw(vqtBoxKind::kYesNo, title, text);
  return yes;
}

bool vscreenshot::AskOkCancel(const std::string& title, const std::string& text) {
  bool ok = vinteractConsole().AskOkCancel(title, text);
  Draw(vqtBoxKind::kOkCancel, title, text);
  return ok;
}

std::optional<std::string> vscreenshot::ChooseFile(const vchooserRequest& request) {
  return vinteractConsole().ChooseFile(request);
}

void vscreenshot::ProgressBegin(const std::string&, const std::string&, long) {}
void vscreenshot::ProgressStep(long) {}
void vscreenshot::ProgressEnd() {}
void vscreenshot::Beep() {}

std::optional<std::string> vscreenshot::ChooseFont(const vfontRequest& request) {
  return vinteractConsole().ChooseFont(request);
}

std::optional<vpageRange> vscreenshot::ChoosePrint(const vprintRequest& request) {
  return vinteractConsole().ChoosePrint(request);
}

std::optional<vpageSetup> vscreenshot::PageSetup(const vpageSetupRequest& request) {
  return vinteractConsole().PageSetup(request);
}

vdialogAnswer vscreenshot::RunDialog(const vdialogRequest& request) {
  return vinteractConsole().RunDialog(request);
}
