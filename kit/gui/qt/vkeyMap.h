// Qt's key and mouse events as the kit's keystrokes and button events.
#pragma once

#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"

class QKeyEvent;
class QMouseEvent;
class QInputMethodEvent;

vkeystroke vkeyFromQt(const QKeyEvent& event);
std::uint32_t vkeyModifiersFromQt(int qtModifiers);
// A press or release: button and modifiers; the caller fills the points.
vbuttonEvent vbuttonFromQt(const QMouseEvent& event, int clicks);
