/*
 * Wraps one item in a pane with its own scroll area, so that an item without a widget can stand in
 * a Qt layout. Make links item, pane and widget; RemoveItem undoes the link.
 */
#include "kit/gui/qt/vitemHost.h"

#include "kit/gui/qt/vpaneWidget.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vwidgetPeer.h"

vitemHost* vitemHost::Make(vdialogItem& item, bool scrolls) {
  auto* host = new vitemHost();
  host->Init();
  host->SetScrollBars(scrolls);
  host->SetCanFocus(item.CanFocus());
  host->m_hosted = &item;
  host->AppendItem(&item);
  host->SetCurrentItem(&item);
  vwidgetPeer::Of(host)->Widget();
  host->Widget()->SetFitItem(&item);
  host->Widget()->setFocusPolicy(item.CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
  host->Widget()->setFrameShape(QFrame::NoFrame);
  // Around the item shows the dialog, not the white of a document pane.
  host->SetBackground(vqtColorSpec(host->Widget()->palette().color(QPalette::Window)));
  host->Widget()->Fit();
  return host;
}

void vitemHost::RemoveItem(vdialogItem* item) {
  // The widget's fit pointer is cleared along with m_hosted, so a later Fit does not use an item
  // that has left.
  if (item == m_hosted) {
    m_hosted = nullptr;
    if (Widget()) Widget()->SetFitItem(nullptr);
  }
  vpane::RemoveItem(item);
}

bool vitemHost::FocusItem(vdialogItem* item) {
  // Make may have set NoFocus; an explicit request for focus lifts that.
  if (Widget()) Widget()->setFocusPolicy(Qt::StrongFocus);
  return vpane::FocusItem(item);
}
