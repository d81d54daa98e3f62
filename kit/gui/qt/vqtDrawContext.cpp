/*
 * Paints the kit's drawing calls with a QPainter that it refers to but does not own. The current
 * colour lives in m_color as well as in the pen, since fills and frames read it from there.
 * SetColor sets both, and Save and Restore move the painter's state and the colour together, so
 * the two calls must come in pairs. Lines and text put the pen back to m_color first, in case it
 * was changed through the painter meanwhile.
 */
#include "kit/gui/qt/vqtDrawContext.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include "kit/core/vimage.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtImage.h"
#include "kit/gui/qt/vqtText.h"

QColor vqtColor(vcolorSpec color) { return QColor::fromRgba64(color.red, color.green, color.blue); }

// Alpha is dropped: a half-transparent colour comes back as its plain red, green and blue.
vcolorSpec vqtColorSpec(const QColor& color) {
  QRgba64 rgb = color.rgba64();
  return {rgb.red(), rgb.green(), rgb.blue()};
}

QRect vqtRect(const vrect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

vqtDrawContext::vqtDrawContext(QPainter& painter) : m_painter(painter) {}

void vqtDrawContext::Save() {
  m_painter.save();
  m_saved.push_back(m_color);
}

void vqtDrawContext::Restore() {
  m_painter.restore();
  // QPainter knows nothing of m_color, hence the stack beside its own. With nothing saved the
  // colour stays as it is.
  if (!m_saved.empty()) {
    m_color = m_saved.back();
    m_saved.pop_back();
  }
}

void vqtDrawContext::Translate(int dx, int dy) { m_painter.translate(dx, dy); }

void vqtDrawContext::Clip(const vrect& rect) { m_painter.setClipRect(vqtRect(rect), Qt::IntersectClip); }

void vqtDrawContext::SetColor(vcolorSpec color) {
  m_color = vqtColor(color);
  m_painter.setPen(m_color);
}

QFont vqtDrawContext::PainterFont(const vfont* font) const {
  const QFont& made = vqtFont(font);
  const QPaintDevice* device = m_painter.device();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const bool printing = device && device->devType() == QInternal::Printer;
  if (!printing || !screen || device->logicalDpiY() <= 0) return made;
  // A printer's painter is scaled from points to the printer's dots, and a font in points would
  // be scaled to its dots once more. Sized in the painter's units as the screen sizes it, the text
  // takes the room it was measured to take, as the printed view's laid-out text does.
  QFont scaled(made);
  // On a 1200 dpi printer with a 96 dpi screen, 12 points become 12 * 96 / 1200 = 0.96.
  scaled.setPointSizeF(made.pointSizeF() * screen->logicalDotsPerInchY() / device->logicalDpiY());
  return scaled;
}

void vqtDrawContext::SetFont(const vfont* font) { m_painter.setFont(PainterFont(font)); }

void vqtDrawContext::FillRect(const vrect& rect) { m_painter.fillRect(vqtRect(rect), m_color); }

void vqtDrawContext::FrameRect(const vrect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  QPen pen(m_color);
  // Width 0 is Qt's cosmetic pen: one device pixel under any scale.
  pen.setWidth(0);
  m_painter.save();
  m_painter.setPen(pen);
  m_painter.setBrush(Qt::NoBrush);
  // Qt's outline reaches one pixel past the given size, so a width of 10 is drawn as 9 to cover
  // ten columns.
  m_painter.drawRect(QRect(rect.x, rect.y, rect.width - 1, rect.height - 1));
  m_painter.restore();
}

void vqtDrawContext::DrawLine(vpoint from, vpoint to) {
  m_painter.setPen(m_color);
  m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void vqtDrawContext::DrawText(vpoint baseline, std::string_view text) {
  m_painter.setPen(m_color);
  m_painter.drawText(QPoint(baseline.x, baseline.y), vqtDecode(text));
}

void vqtDrawContext::DrawTextCentred(const vrect& rect, std::string_view text) {
  m_painter.setPen(m_color);
  m_painter.drawText(vqtRect(rect), Qt::AlignCenter | Qt::TextWordWrap, vqtDecode(text));
}

void vqtDrawContext::DrawImage(const vimage& image, const vrect& target) {
  if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
  m_painter.drawImage(vqtRect(target), vqtImage(image));
}
