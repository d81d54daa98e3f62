/*
 * Copies pictures between the kit's palette images and Qt's, turning the row order over each way.
 * Towards Qt the palette becomes a colour table; back, the picture is flattened onto white and
 * reduced to indexed colours first.
 */
#include "kit/gui/qt/vqtImage.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

#include "kit/core/vexception.h"
#include "kit/core/vimage.h"

QImage vqtImage(const vimage& image) {
  int width = image.GetWidth();
  int height = image.GetHeight();
  QImage out(width, height, QImage::Format_Indexed8);
  if (out.isNull()) return out;
  const vcolorPalette& palette = image.GetPalette();
  QList<QRgb> table;
  // At least one entry, so that index 0, the fallback for pixels below, exists even with an empty
  // palette.
  int colors = std::max(1, std::max(image.GetColorCount(), palette.GetCount()));
  for (int i = 0; i < std::min(colors, vimage::kMaxColors); ++i) {
    vcolorSpec c = palette.GetColor(i);
    table.append(qRgb(c.red >> 8, c.green >> 8, c.blue >> 8));
  }
  out.setColorTable(table);
  const auto& pixels = image.GetPixels();
  for (int row = 0; row < height; ++row) {
    uchar* line = out.scanLine(height - 1 - row);
    for (int column = 0; column < width; ++column) {
      std::uint8_t index = pixels[static_cast<std::size_t>(row) * width + column];
      line[column] = index < table.size() ? index : 0;
    }
  }
  return out;
}

bool vqtToImage(const QImage& source, vimage& image) {
  if (source.isNull()) return false;
  // The limits are checked before the flattened copy is allocated.
  if (source.width() > vimage::kMaxSide || source.height() > vimage::kMaxSide ||
      static_cast<long>(source.width()) * source.height() > vimage::kMaxPixels)
    return false;
  // Transparent pixels show the white a dialog would show behind them.
  QImage flat(source.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    // The block ends the painter before the picture it paints on is converted.
    QPainter painter(&flat);
    painter.drawImage(0, 0, source);
  }
  QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QList<QRgb> table = indexed.colorTable();
  if (table.isEmpty() || table.size() > vimage::kMaxColors) return false;
  vframeResult result = vframe([&] { image.SetSize(indexed.width(), indexed.height(), static_cast<int>(table.size())); });
  // A failed resize ends here, before the palette and the pixels are written.
  if (!result) return false;
  vcolorPalette palette;
  for (QRgb rgb : table) palette.Add(vcolorSpec::FromRGB8(qRed(rgb), qGreen(rgb), qBlue(rgb)));
  image.SetPalette(palette);
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* line = indexed.constScanLine(y);
    for (int x = 0; x < indexed.width(); ++x) image.SetPixel(indexed.height() - 1 - y, x, line[x]);
  }
  return true;
}
