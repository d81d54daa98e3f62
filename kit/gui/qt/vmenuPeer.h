// The Qt side of a menu and of a menu item, made when their menu bar's
// widget is made.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>

class vmenu;
class vmenuItem;

class vmenuPeer {
 public:
  QPointer<QMenu> menu;
  // Builds the Qt menu's actions for every item of the kit menu.
  static void Build(vmenu& menu, QMenu* qt);
};

class vmenuItemPeer {
 public:
  QPointer<QAction> action;
  // Builds the item's action in the Qt menu, before `before` (null: last).
  static void Build(vmenuItem& item, QMenu* qt, QAction* before);
  // Takes the action out of its menu and deletes it once the loop runs
  // again (the item may be removed while its own pick is handled).
  void Drop();
  // The text Qt shows: the title, a tab, the accelerator.
  static QString Text(const vmenuItem& item);
};
