/*
 * Holds sizes and positions within the primary screen's available area, which is asked for anew on
 * each call, so a changed screen counts at once. The size functions clamp against Extent, while
 * Centre needs a real screen and reads its area directly.
 */
#include "kit/gui/qt/vscreenBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
constexpr vsize kNoScreen{1920, 1080};

// On a display 1920 wide, 60000 becomes 1920 and -5 becomes 0.
int Within(long value, int most) {
  return static_cast<int>(std::clamp<long>(value, 0, most));
}
}  // namespace

vsize vscreenBounds::Extent() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kNoScreen;
  QRect area = screen->availableGeometry();
  if (area.width() <= 0 || area.height() <= 0) return kNoScreen;
  return {area.width(), area.height()};
}

int vscreenBounds::Width(long value) {
  return Within(value, Extent().width);
}

int vscreenBounds::Height(long value) {
  return Within(value, Extent().height);
}

vsize vscreenBounds::Size(vsize size) {
  vsize extent = Extent();
  return {Within(size.width, extent.width), Within(size.height, extent.height)};
}

int vscreenBounds::Length(long value) {
  vsize extent = Extent();
  return Within(value, std::min(extent.width, extent.height));
}

void vscreenBounds::Centre(QWidget& window, vsize size) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect display = screen->availableGeometry();
  int x = display.x() + (display.width() - size.width) / 2;
  int y = display.y() + (display.height() - size.height) / 2;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // forbids. A window 2000 wide on a 1920 display computes x = -40 and ends at the left edge.
  x = std::clamp(x, display.left(), std::max(display.left(), display.right() - size.width));
  y = std::clamp(y, display.top(), std::max(display.top(), display.bottom() - size.height));
  window.move(x, y);
}
