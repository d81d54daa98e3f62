// The user's hand, for tests: keys, clicks, menu picks and the close box,
// sent as Qt events, so they take the road a real one takes.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/core/vkeystroke.h"
#include "kit/core/vrect.h"

class vdialog;
class vcomboPopdown;
class vdialogItem;
class vlistview;
class vmenuItem;
class vpane;

namespace vsimulate {
// A key press and release at the window's focused widget.
void Key(vdialog& window, const vkeystroke& key);
// Each character of the UTF-8 text typed in turn.
void Type(vdialog& window, std::string_view text);
// A press and release of the primary button at a point of the pane's
// content (kit coordinates); two clicks make a double click.
void Click(vpane& pane, vpoint point, int clicks = 1, std::uint32_t modifiers = 0);
// A click in the middle of a widget-backed item (a button, a toggle).
void Click(vdialogItem& item);
// A click on the list's row (from 0), scrolled into sight first as the
// user scrolls to it; nothing for a row the list does not show.
void Click(vlistview& list, int row);
// The user picks the popdown's row (from 0) from its list.
void Choose(vcomboPopdown& popdown, int row);
// The user picks the menu item.
void Pick(vmenuItem& item);
// What assistive technology keeps of a menu item it has read through the accessibility bus:
// the item as its menu lists it there, pressable later, when the menu may have closed and been
// rebuilt. 0 when the item is not listed.
std::uintptr_t Listed(vmenuItem& item);
// The listed item pressed as assistive technology presses it; false when the bus no longer
// lists it (nothing pressed then).
bool PressListed(std::uintptr_t listed);
// The window's close box.
void CloseBox(vdialog& window);
// Handles what is waiting, posted events included.
void Idle();
}  // namespace vsimulate
