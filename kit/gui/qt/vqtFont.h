// The Qt font that shows a kit font.
#pragma once

#include <QFont>
#include <QFontMetricsF>

class vfont;

// The kit's default font for null. Both are made once per font and kept.
const QFont& vqtFont(const vfont* font);
const QFontMetricsF& vqtMetrics(const vfont* font);
