/*
 * Reads and writes the system clipboard as text through Qt; without a Qt application, reading
 * gives an empty string and writing does nothing.
 */
#include "kit/gui/vclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "kit/gui/qt/vqtText.h"

std::string vclipboard::GetText() {
  if (!QGuiApplication::instance()) return {};
  return vqtEncode(QGuiApplication::clipboard()->text());
}

void vclipboard::SetText(const std::string& text) {
  if (!QGuiApplication::instance()) return;
  QGuiApplication::clipboard()->setText(vqtDecode(text));
}
