/*
 * Connects items to the dialog they lie in. WindowOf climbs the container chain to the nearest
 * vdialogRoot, and the key functions pass that dialog the keys an item left untaken. The root
 * sends commands to the same dialog and moves the focus through an item's peer.
 */
#include "kit/gui/qt/vwindowRoad.h"

#include <QApplication>
#include <QWidget>

#include "kit/core/vkeystroke.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vqtFocus.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"

std::optional<int> vdialogRoot::IssueCommand(vname name, vdialogItem* origin) {
  // Detach clears the pointer, so a command issued afterwards gets no answer.
  if (!m_dialog) return std::nullopt;
  return m_dialog->IssueCommand(name, origin, vcommandContext::Origin::kButton);
}

bool vdialogRoot::FocusItem(vdialogItem* item) {
  // The current item is set even when the item has no widget and the answer is false.
  vcontainer::SetCurrentItem(item);
  vwidgetPeer* peer = vwidgetPeer::Of(item);
  QWidget* widget = peer ? peer->Widget() : nullptr;
  if (!widget) return false;
  widget->setFocus(Qt::OtherFocusReason);
  return true;
}

bool vdialogRoot::IsInFocusWindow() const {
  vapplication* application = vapplication::Current();
  return m_dialog && application && application->GetActiveWindow() == m_dialog;
}

vdialog* vwindowRoad::WindowOf(const vdialogItem* item) {
  for (const vcontainer* c = item ? item->GetContainer() : nullptr; c; c = c->GetContainer()) {
    if (auto* root = dynamic_cast<const vdialogRoot*>(c)) return root->Dialog();
  }
  return nullptr;
}

void vwindowRoad::KeyNotTaken(vdialogItem& item, const vkeystroke& key) {
  if (vdialog* window = WindowOf(&item)) window->DispatchKey(key, &item);
}

bool vwindowRoad::FocusKey(vdialogItem& item, const vkeystroke& key, QWidget* from) {
  if (vdialog* window = WindowOf(&item)) {
    vcommandChain chain = window->BuildChain(&item);
    vcommandContext context(nullptr, vcommandContext::Origin::kKey);
    context.SetSource(&item);
    // A command bound to the key comes first; the focus moves only when the chain declines it.
    if (chain.IssueKey(key, context)) return true;
  }
  return vqtFocusNext(from, !(key.modifiers & vkey::kShift));
}
