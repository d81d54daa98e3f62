// The drawing context over a Qt painter. The kit's own items reach the
// painter itself for laid-out text.
#pragma once

#include <QPainter>
#include <vector>

#include "kit/gui/vdrawContext.h"

class vqtDrawContext : public vdrawContext {
 public:
  // The painter stays the caller's.
  explicit vqtDrawContext(QPainter& painter);

  QPainter& Painter() { return m_painter; }

  void Save() override;
  void Restore() override;
  void Translate(int dx, int dy) override;
  void Clip(const vrect& rect) override;
  void SetColor(vcolorSpec color) override;
  void SetFont(const vfont* font) override;
  void FillRect(const vrect& rect) override;
  void FrameRect(const vrect& rect) override;
  void DrawLine(vpoint from, vpoint to) override;
  void DrawText(vpoint baseline, std::string_view text) override;
  void DrawTextCentred(const vrect& rect, std::string_view text) override;
  void DrawImage(const vimage& image, const vrect& target) override;

  // The colour last set, for the kit's items that draw through the painter.
  QColor Color() const { return m_color; }
  // The Qt font that draws the font at the size it was measured at, on any
  // device the painter paints: what the items that draw through the
  // painter set.
  QFont PainterFont(const vfont* font) const;

 private:
  QPainter& m_painter;
  QColor m_color{Qt::black};
  std::vector<QColor> m_saved;
};

// Qt values of kit values.
QColor vqtColor(vcolorSpec color);
vcolorSpec vqtColorSpec(const QColor& color);
QRect vqtRect(const vrect& rect);
