/*
 * Walks Qt's circular focus chain from a widget, passing over the window itself, until a visible,
 * enabled widget takes Tab or the walk is back where it began.
 */
#include "kit/gui/qt/vqtFocus.h"

#include <QWidget>

bool vqtFocusNext(QWidget* from, bool forward) {
  if (!from) return false;
  QWidget* window = from->window();
  QWidget* w = from;
  for (;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == from) return false;
    if (w == window) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) && w->isEnabled() &&
        !w->focusProxy()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}
