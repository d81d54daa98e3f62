// Sizes and positions a layout asks for, held within the display, so a
// damaged resource file (a window of 60000 by 60000) cannot make a window
// bigger than any screen, nor the memory behind it.
#pragma once

#include "kit/core/vrect.h"

class QWidget;

namespace vscreenBounds {
// The primary screen's available area; a common desktop's when there is none.
vsize Extent();
// A width or a height held within [0, the display's].
int Width(long value);
int Height(long value);
vsize Size(vsize size);
// A length that may lie either way (margins, spacing), within [0, the
// display's smaller side].
int Length(long value);
// Moves the top-level window so that its frame, `size` large, stands centred on the primary
// screen's available area, kept inside it; nothing without a screen.
void Centre(QWidget& window, vsize size);
}  // namespace vscreenBounds
