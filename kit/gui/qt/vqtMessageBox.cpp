/*
 * Builds a notice or question box and hands it to the caller, who owns it and runs it. The kind
 * decides the icon, the buttons and the default button, which is the one Enter presses.
 */
#include "kit/gui/qt/vqtMessageBox.h"

#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vscreenBounds.h"

std::unique_ptr<QMessageBox> vqtMakeMessageBox(vqtBoxKind kind, const std::string& title, const std::string& text,
                                               QWidget* parent) {
  QMessageBox::Icon icon = kind == vqtBoxKind::kNotice ? QMessageBox::Information : QMessageBox::Question;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton standard = QMessageBox::Ok;
  if (kind == vqtBoxKind::kYesNo) {
    buttons = QMessageBox::Yes | QMessageBox::No;
    standard = QMessageBox::No;
  } else if (kind == vqtBoxKind::kOkCancel) {
    buttons = QMessageBox::Ok | QMessageBox::Cancel;
    standard = QMessageBox::Cancel;
  }
  auto box = std::make_unique<QMessageBox>(icon, vqtDecode(title), vqtDecode(text), buttons, parent);
  box->setDefaultButton(standard);
  // Every box stands centred on the display, whichever window leads it.
  box->adjustSize();
  // Centring works from the box's size, so the texts and buttons must be in and the size adjusted
  // before this.
  vscreenBounds::Centre(*box, {box->width(), box->height()});
  return box;
}
