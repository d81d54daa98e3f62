#include "kit/gui/qt/vwidgetPeer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <unordered_map>

#include "kit/core/vassert.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/qt/vkeyMap.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vwindowRoad.h"

namespace {
std::unordered_map<const vdialogItem*, vwidgetPeer*>& Peers() {
  static std::unordered_map<const vdialogItem*, vwidgetPeer*> peers;
  return peers;
}
constexpr const char* kItemProperty = "vdialogItem";
}  // namespace

vwidgetPeer::vwidgetPeer(vdialogItem& item, Factory factory) : m_item(item), m_factory(std::move(factory)) {
  // One peer per item: the peer's end forgets the item's entry.
  VAREK_ASSERT(!Of(&item));
  Peers()[&item] = this;
}

vwidgetPeer::~vwidgetPeer() {
  Peers().erase(&m_item);
  if (!m_widget) return;
  m_widget->removeEventFilter(this);
  m_widget->setProperty(kItemProperty, QVariant());
  m_widget->hide();
  // Later, not now: the item may be going away inside one of its widget's
  // own event handlers (a button that closes its dialog).
  m_widget->deleteLater();
}

vwidgetPeer* vwidgetPeer::Of(const vdialogItem* item) {
  auto it = Peers().find(item);
  return it == Peers().end() ? nullptr : it->second;
}

vdialogItem* vwidgetPeer::ItemOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant value = w->property(kItemProperty);
    if (value.isValid()) return static_cast<vdialogItem*>(value.value<void*>());
    if (w->isWindow()) break;
  }
  return nullptr;
}

QWidget* vwidgetPeer::Widget() {
  if (m_widget) return m_widget;
  QWidget* made = m_factory();
  m_widget = made;
  if (!made) return nullptr;
  made->setProperty(kItemProperty, QVariant::fromValue(static_cast<void*>(&m_item)));
  if (m_watch) WatchKeys(made);
  made->setEnabled(m_item.IsEnabled());
  if (!m_item.IsShown()) made->hide();
  if (m_item.GetFont()) made->setFont(vqtFont(m_item.GetFont()));
  if (m_sync) m_sync();
  return made;
}

void vwidgetPeer::WatchKeys(QWidget* widget) {
  if (widget) widget->installEventFilter(this);
}

bool vwidgetPeer::ForwardKey() {
  if (!m_pending || !m_pendingTarget) return false;
  m_forwarded = true;
  m_forwarding = true;
  m_pending->setAccepted(false);
  QCoreApplication::sendEvent(m_pendingTarget, m_pending);
  m_forwarding = false;
  return m_pending->isAccepted();
}

bool vwidgetPeer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || m_forwarding) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  vkeystroke stroke = vkeyFromQt(*key);
  QKeyEvent* outer = m_pending;
  QObject* outerTarget = m_pendingTarget;
  bool outerForwarded = m_forwarded;
  m_pending = key;
  m_pendingTarget = watched;
  m_forwarded = false;
  // The item sees the key first; an item that neither takes it nor hands it
  // to its widget (the base) gets the widget's own handling anyway.
  QPointer<vwidgetPeer> alive(this);
  bool handled = m_item.HandleKey(stroke);
  // A key may close the window and take the item with it.
  if (!alive) return true;
  bool tab = stroke.code == vkey::kTab && (stroke.modifiers & (vkey::kCommand | vkey::kAlt)) == 0;
  // Tab is the window's: the widget's own handling would not move the focus.
  if (!handled && !m_forwarded && !tab) handled = ForwardKey();
  if (!alive) return true;
  if (!handled && tab) handled = vwindowRoad::FocusKey(m_item, stroke, static_cast<QWidget*>(watched));
  if (!alive) return true;
  m_pending = outer;
  m_pendingTarget = outerTarget;
  m_forwarded = outerForwarded;
  if (!handled) vwindowRoad::KeyNotTaken(m_item, stroke);
  return true;
}
