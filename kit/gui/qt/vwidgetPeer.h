// The widget behind a widget-backed kit item (a button, a pane, a list):
// made on first use, found from the item, and the road of its keys.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;
class vdialogItem;

// Owned by its item, which deletes it in Destroy; deleting the peer has the
// widget deleted once the loop runs again, unless Qt deleted it first with
// its parent window.
class vwidgetPeer : public QObject {
 public:
  using Factory = std::function<QWidget*()>;
  vwidgetPeer(vdialogItem& item, Factory factory);
  ~vwidgetPeer() override;

  // The peer of a widget-backed item; null for light items.
  static vwidgetPeer* Of(const vdialogItem* item);
  // The item a widget (or one of its parents) stands for, or null.
  static vdialogItem* ItemOfWidget(const QWidget* widget);

  vdialogItem& Item() { return m_item; }
  // Made by the factory on first call.
  QWidget* Widget();
  QWidget* ExistingWidget() const { return m_widget.data(); }
  template <class W>
  W* As() {
    return static_cast<W*>(Widget());
  }

  // While a key event is on its way to the item (HandleKey), delivers it to
  // the widget's own handling; true when the widget took it.
  bool ForwardKey();
  // Also watch keys of a child widget (a combo box's line, a table's viewport).
  void WatchKeys(QWidget* widget);
  // A widget that hands its keys to its items itself (a pane) is not watched.
  void SetWatchKeys(bool watch) { m_watch = watch; }
  // Run once the widget is made, to show the item's settings in it.
  void SetSync(std::function<void()> sync) { m_sync = std::move(sync); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  vdialogItem& m_item;
  Factory m_factory;
  std::function<void()> m_sync;
  bool m_watch = true;
  QPointer<QWidget> m_widget;
  QKeyEvent* m_pending = nullptr;
  QObject* m_pendingTarget = nullptr;
  bool m_forwarding = false;
  bool m_forwarded = false;  // the pending key went to the widget already
};
