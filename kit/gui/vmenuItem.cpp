/*
 * Holds one menu item's data and the QAction that shows it. Setters change the data and call Sync,
 * which does nothing until vmenuItemPeer::Build has made an action. A pick travels from the
 * action's triggered signal to Pick, which finds the bar's window and issues the tag as a command
 * there. The action holds a plain pointer back to the item, so Drop must cut that connection
 * before the item goes.
 */
#include "kit/gui/vmenuItem.h"

#include "kit/core/vassert.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"

VK_DEFINE_CLASS(vmenuItem, vinstance)

vmenuItem::vmenuItem() = default;

void vmenuItem::Destroy() {
  // Dropped first, so that no trigger can reach the item while it is being taken apart.
  if (m_peer) m_peer->Drop();
  m_peer.reset();
  m_submenu.reset();
  vinstance::Destroy();
}

void vmenuItem::Load(const vresource& node) {
  if (!node.IsDictionary()) return;
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto command = node.TextField("command")) m_tag = vnameIntern(*command);
  if (auto key = node.TextField("key")) m_key = vkeystroke::FromText(*key);
  if (auto enabled = node.FlagField("enabled")) m_enabled = *enabled;
  if (auto checkable = node.FlagField("checkable")) m_checkable = *checkable;
  if (node.ListField("items")) {
    auto made = std::make_unique<vmenu>();
    made->Init();
    vmenu* submenu = made.get();
    // Attached before it loads. The submenu reads the same node as the item, so both get the same
    // title.
    SetSubmenu(std::move(made));
    submenu->Load(node);
  }
}

void vmenuItem::SetTitle(std::string title) {
  m_title = std::move(title);
  Sync();
}

void vmenuItem::SetAccelerator(std::optional<vkeystroke> key) {
  m_key = std::move(key);
  if (m_key) m_key->text.clear();
  Sync();
}

void vmenuItem::SetEnabled(bool enabled) {
  m_enabled = enabled;
  Sync();
}

void vmenuItem::SetCheckable(bool checkable) {
  m_checkable = checkable;
  // An item that cannot be checked is never left checked.
  if (!checkable) m_checked = false;
  Sync();
}

void vmenuItem::SetChecked(bool checked) {
  // A mark set on an item that is not checkable is lost, so SetCheckable(true) has to come before
  // SetChecked(true).
  m_checked = m_checkable && checked;
  Sync();
}

void vmenuItem::SetSubmenu(std::unique_ptr<vmenu> submenu) {
  // A menu shown by a bar or opened by an item is theirs: no one else can hand it on.
  VAREK_ASSERT(!submenu || (!submenu->m_bar && !submenu->m_parentItem));
  m_submenu.reset();
  m_submenu = std::move(submenu);
  if (m_submenu) m_submenu->m_parentItem = this;
}

bool vmenuItem::IsPickable() const {
  if (!m_enabled || IsSeparator()) return false;
  // Climbs through each menu and the item that opens it; one disabled link is enough to refuse.
  // The item's own flag was tested above.
  for (const vmenu* menu = m_menu; menu; menu = menu->m_parentItem ? menu->m_parentItem->m_menu : nullptr) {
    if (!menu->IsEnabled()) return false;
    if (menu->m_parentItem && !menu->m_parentItem->m_enabled) return false;
  }
  return true;
}

void vmenuItem::Pick() {
  // An item without a tag has nothing to issue, and one outside a window's bar has nowhere to send
  // it. Both are passed over silently.
  if (!IsPickable() || !m_tag) return;
  vmenubar* bar = m_menu ? m_menu->GetMenubar() : nullptr;
  vdialog* window = bar ? vwindowRoad::WindowOf(bar) : nullptr;
  if (!window) return;
  window->IssueCommand(m_tag, nullptr, vcommandContext::Origin::kMenu);
}

void vmenuItem::Sync() {
  if (!m_peer || !m_peer->action) return;
  m_peer->action->setText(vmenuItemPeer::Text(*this));
  m_peer->action->setEnabled(m_enabled);
  // Check marks belong to plain items; Build sets none on separators and submenus either.
  if (!m_submenu && !IsSeparator()) {
    m_peer->action->setCheckable(m_checkable);
    m_peer->action->setChecked(m_checked);
  }
}

QString vmenuItemPeer::Text(const vmenuItem& item) {
  QString text = vqtDecode(item.GetTitle()).replace('&', "&&");
  // Qt shows what follows a tab in the shortcut column, as in "Open", tab, "Ctrl+O". The key is
  // just text here and registers no shortcut.
  if (item.GetAccelerator()) text += '\t' + vqtDecode(item.GetAccelerator()->ToText());
  return text;
}

void vmenuItemPeer::Build(vmenuItem& item, QMenu* qt, QAction* before) {
  if (!item.m_peer) item.m_peer = std::make_unique<vmenuItemPeer>();
  if (item.IsSeparator()) {
    // Here and below, a null before appends at the end.
    item.m_peer->action = qt->insertSeparator(before);
    return;
  }
  if (vmenu* submenu = item.GetSubmenu()) {
    auto* sub = new QMenu(vqtDecode(item.GetTitle()).replace('&', "&&"), qt);
    item.m_peer->action = qt->insertMenu(before, sub);
    item.m_peer->action->setEnabled(item.IsEnabled());
    // Builds the submenu's items into the new QMenu, which calls back here for each of them, down
    // to the deepest level.
    vmenuPeer::Build(*submenu, sub);
    return;
  }
  auto* action = new QAction(Text(item), qt);
  action->setEnabled(item.IsEnabled());
  action->setCheckable(item.IsCheckable());
  action->setChecked(item.IsChecked());
  // Accelerators are the kit's: the focused item sees the key first.
  action->setShortcutContext(Qt::WidgetShortcut);
  // Stays valid for the connection's life because Drop disconnects it when the item leaves its
  // menu or is destroyed.
  vmenuItem* picked = &item;
  QObject::connect(action, &QAction::triggered, action, [picked, action] {
    // Qt turned the mark over already; it stays what the item says until the setting changes.
    if (action->isCheckable()) action->setChecked(picked->IsChecked());
    picked->Pick();
  });
  qt->insertAction(before, action);
  item.m_peer->action = action;
}

void vmenuItemPeer::Drop() {
  if (!action) return;
  QAction* gone = action;
  // Cleared before the rest, so that a Sync or a second Drop on the way finds no action.
  action = nullptr;
  // Only the pick: a plain disconnect() would also cut what others connected, among them the
  // accessibility cache's watch on the action's destruction, which then keeps an interface to
  // the deleted action that assistive technology can still press.
  QObject::disconnect(gone, &QAction::triggered, nullptr, nullptr);
  // Deletion waits for the event loop, so the action is taken off its menus now and disappears at
  // once.
  for (QObject* owner : gone->associatedObjects()) {
    if (auto* widget = qobject_cast<QWidget*>(owner)) widget->removeAction(gone);
  }
  gone->deleteLater();
}
