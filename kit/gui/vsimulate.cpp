/*
 * Turns a test's wishes into Qt key, mouse and close events and delivers them with sendEvent, so
 * the handlers have run by the time a call returns. Kit objects lead to their Qt widgets through
 * vwidgetPeer or the window's frame, and an item without a peer is mostly passed over silently.
 * Type goes through Key for each character. Menu picks and popdown choices drive the QAction or
 * QComboBox directly, and Listed and PressListed work as a pair through Qt's accessibility layer.
 * Idle is for work that was posted and not sent.
 */
#include "kit/gui/vsimulate.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/qt/vpaneWidget.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"

namespace {

struct QtKey {
  std::uint32_t code;
  int qt;
};

constexpr QtKey kKeys[] = {
    {vkey::kBackspace, Qt::Key_Backspace},
    {vkey::kTab, Qt::Key_Tab},
    {vkey::kReturn, Qt::Key_Return},
    {vkey::kEnter, Qt::Key_Enter},
    {vkey::kEscape, Qt::Key_Escape},
    {vkey::kHome, Qt::Key_Home},
    {vkey::kLeft, Qt::Key_Left},
    {vkey::kUp, Qt::Key_Up},
    {vkey::kRight, Qt::Key_Right},
    {vkey::kDown, Qt::Key_Down},
    {vkey::kPageUp, Qt::Key_PageUp},
    {vkey::kPageDown, Qt::Key_PageDown},
    {vkey::kEnd, Qt::Key_End},
    {vkey::kInsert, Qt::Key_Insert},
    {vkey::kDelete, Qt::Key_Delete},
};

Qt::KeyboardModifiers Modifiers(std::uint32_t bits) {
  Qt::KeyboardModifiers modifiers;
  if (bits & vkey::kShift) modifiers |= Qt::ShiftModifier;
  // Control and Command both become Qt's ControlModifier, so a handler cannot tell from the event
  // which of the two was given.
  if (bits & (vkey::kControl | vkey::kCommand)) modifiers |= Qt::ControlModifier;
  if (bits & vkey::kAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

QWidget* Target(vdialog& window) {
  vdialogWindow& frame = window.EnsureWindow();
  // A window remembers its focus widget even while it is not the active one, so keys arrive
  // without activation. With no focus widget the frame itself gets them.
  QWidget* focus = frame.focusWidget();
  return focus ? focus : &frame;
}

}  // namespace

void vsimulate::Key(vdialog& window, const vkeystroke& key) {
  int qt = 0;
  for (const QtKey& k : kKeys) {
    if (k.code == key.code) qt = k.qt;
  }
  // Function keys run in step in both numberings, so the distance from kF1 carries over: kF1 + 4
  // becomes Qt::Key_F5. The range ends at F35, the last one Qt has.
  if (!qt && key.code >= vkey::kF1 && key.code < vkey::kF1 + 35)
    qt = Qt::Key_F1 + static_cast<int>(key.code - vkey::kF1);
  QString text = vqtDecode(key.text);
  if (!qt) {
    // What is left is a character, given plainly or offset by kUnicodeBase. Qt numbers letter keys
    // by their capitals, so 'a' (0x61) becomes Key_A (0x41) while the text stays "a". With Command
    // or Alt held, or below 0x20, no text is made up.
    char32_t character = key.code >= vkey::kUnicodeBase ? key.code - vkey::kUnicodeBase : key.code;
    qt = static_cast<int>(QChar::toUpper(character));
    if (text.isEmpty() && !(key.modifiers & (vkey::kCommand | vkey::kAlt)) && character >= 0x20)
      text = QString::fromUcs4(&character, 1);
  }
  if (key.code == vkey::kReturn || key.code == vkey::kEnter) text = QStringLiteral("\r");
  QWidget* target = Target(window);
  QKeyEvent press(QEvent::KeyPress, qt, Modifiers(key.modifiers), text);
  QCoreApplication::sendEvent(target, &press);
  // Looked up again because the press may have moved the focus, as Tab does; the release then goes
  // to the new widget, as from a real keyboard.
  QWidget* after = Target(window);
  QKeyEvent release(QEvent::KeyRelease, qt, Modifiers(key.modifiers), text);
  QCoreApplication::sendEvent(after, &release);
}

void vsimulate::Type(vdialog& window, std::string_view text) {
  QString characters = vqtDecode(text);
  for (int i = 0; i < characters.size(); ++i) {
    char32_t character = characters.at(i).unicode();
    // A character beyond U+FFFF takes two UTF-16 units: D83D DE00 is joined into U+1F600 and typed
    // as one key, and the extra step skips its second half.
    if (characters.at(i).isHighSurrogate() && i + 1 < characters.size()) {
      character = QChar::surrogateToUcs4(characters.at(i), characters.at(i + 1));
      ++i;
    }
    Key(window, vkeystroke::ForChar(character));
  }
}

void vsimulate::Click(vpane& pane, vpoint point, int clicks, std::uint32_t modifiers) {
  vwidgetPeer* peer = vwidgetPeer::Of(&pane);
  if (!peer) return;
  auto* widget = static_cast<vpaneWidget*>(peer->Widget());
  // The point is in content coordinates, while the viewport, which receives a scroll area's mouse
  // events, needs the place as scrolled now.
  vpoint view = pane.ToView(point);
  QPointF at(view.x, view.y);
  QPointF global = widget->viewport()->mapToGlobal(at);
  Qt::KeyboardModifiers mods = Modifiers(modifiers);
  for (int i = 0; i < clicks; ++i) {
    // Qt sends a double click in place of the second press, so three clicks arrive as press,
    // double click, press, with a release after each.
    QEvent::Type pressType = i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
    QMouseEvent press(pressType, at, global, Qt::LeftButton, Qt::LeftButton, mods);
    QCoreApplication::sendEvent(widget->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, mods);
    QCoreApplication::sendEvent(widget->viewport(), &release);
  }
}

void vsimulate::Click(vdialogItem& item) {
  vwidgetPeer* peer = vwidgetPeer::Of(&item);
  QWidget* widget = peer ? peer->Widget() : nullptr;
  if (!widget) return;
  // For a push button of 200 by 20 this is 100, 10; a check box of that size is clicked at 10, 10
  // instead.
  QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  // A check box or radio button stretched by its layout takes clicks only on
  // its indicator and title, which sit at its left.
  if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable() &&
                                                               !qobject_cast<QPushButton*>(widget))
    at.setX(std::min(widget->height(), widget->width()) / 2.0);
  QPointF global = widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

void vsimulate::Click(vlistview& list, int row) {
  vwidgetPeer* peer = vwidgetPeer::Of(&list);
  auto* table = peer ? peer->As<QTableWidget>() : nullptr;
  QTableWidgetItem* cell = table && row >= 0 && row < table->rowCount() ? table->item(row, 0) : nullptr;
  if (!cell) return;
  table->scrollToItem(cell);
  QWidget* viewport = table->viewport();
  // Measured after the scrolling, which moves the cell within the viewport.
  const QPointF at = QRectF(table->visualItemRect(cell)).center();
  const QPointF global = viewport->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &release);
}

void vsimulate::Pick(vmenuItem& item) {
  // With a live action the pick runs through QAction, its enabled state included; without one the
  // item's own Pick is called.
  if (item.Peer() && item.Peer()->action) {
    item.Peer()->action->trigger();
    return;
  }
  item.Pick();
}

std::uintptr_t vsimulate::Listed(vmenuItem& item) {
  QAction* action = item.Peer() ? item.Peer()->action.data() : nullptr;
  if (!action) return 0;
  // An action can sit in several menus and in owners that are no menu. The first QMenu with an
  // accessible child at the action's index wins, and what is returned is that child's id, not a
  // pointer, so it can be kept after the menu has gone.
  for (QObject* owner : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(owner);
    QAccessibleInterface* listed = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    const auto index = menu ? menu->actions().indexOf(action) : -1;
    QAccessibleInterface* child = listed && index >= 0 ? listed->child(static_cast<int>(index)) : nullptr;
    if (child) return QAccessible::uniqueId(child);
  }
  return 0;
}

bool vsimulate::PressListed(std::uintptr_t listed) {
  // The id is looked up afresh and gives null once its interface is gone. True means the press was
  // asked for, not that the item acted on it.
  QAccessibleInterface* item = listed ? QAccessible::accessibleInterface(static_cast<QAccessible::Id>(listed)) : nullptr;
  QAccessibleActionInterface* press = item ? item->actionInterface() : nullptr;
  if (!press) return false;
  press->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

void vsimulate::Choose(vcomboPopdown& popdown, int row) {
  vwidgetPeer* peer = vwidgetPeer::Of(&popdown);
  auto* combo = peer ? peer->As<QComboBox>() : nullptr;
  if (!combo || row < 0 || row >= combo->count()) return;
  // Set before the signal, so a handler of activated that reads the combo finds the new row.
  // setCurrentIndex does not send activated itself.
  combo->setCurrentIndex(row);
  emit combo->activated(row);  // what a pick from the list sends
}

void vsimulate::CloseBox(vdialog& window) {
  // The event can live on the stack because sendEvent, unlike postEvent, does not take ownership.
  QCloseEvent event;
  QCoreApplication::sendEvent(window.EnsureWindow().Frame(), &event);
}

void vsimulate::Idle() {
  if (vapplication* application = vapplication::Current()) application->ProcessEvents();
}
