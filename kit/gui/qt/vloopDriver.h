// Drains the posted-event queue from the Qt loop. A drain asked for while
// one runs (a modal loop inside a delivery) is put off until that one ends,
// so no posted event is stranded; while a long operation repaints its
// windows, drains are held back.
#pragma once

namespace vloopDriver {
// The queue's wake hook: a drain at the next turn of the loop.
void Schedule();
// Holds drains back while windows repaint inside a long operation.
void Hold();
void Release();
}  // namespace vloopDriver
