// Moving the keyboard focus along a window's Tab chain.
#pragma once

class QWidget;

// Gives the focus to the next (or previous) widget after `from` that takes
// it by Tab; false when there is none.
bool vqtFocusNext(QWidget* from, bool forward);
