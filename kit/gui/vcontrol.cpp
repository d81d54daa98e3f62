/*
 * Passes an item's enabled, shown and font settings on to the Qt widget its peer already has,
 * after the base item has been told; while there is no widget, the base item alone gets the
 * setting.
 */
#include "kit/gui/vcontrol.h"

#include "kit/core/vcontainer.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vwidgetPeer.h"

VK_DEFINE_CLASS(vcontrol, vdialogItem)

vcontrol::vcontrol() = default;

void vcontrol::Destroy() {
  m_peer.reset();
  vdialogItem::Destroy();
}

bool vcontrol::ForwardKeyToWidget() {
  return m_peer && m_peer->ForwardKey();
}

void vcontrol::SetEnabled(bool enabled) {
  vdialogItem::SetEnabled(enabled);
  if (QWidget* widget = m_peer ? m_peer->ExistingWidget() : nullptr) widget->setEnabled(enabled);
}

void vcontrol::SetShown(bool shown) {
  vdialogItem::SetShown(shown);
  if (QWidget* widget = m_peer ? m_peer->ExistingWidget() : nullptr) widget->setVisible(shown);
}

void vcontrol::SetFont(const vfont* font) {
  vdialogItem::SetFont(font);
  if (QWidget* widget = m_peer ? m_peer->ExistingWidget() : nullptr) {
    // A null font leaves the widget with the font it has.
    if (font) widget->setFont(vqtFont(font));
  }
}

bool vcontrol::TakeFocus() {
  if (!IsEnabled() || !IsShown()) return false;
  // Inside a container the container decides and its answer is returned; the widget takes the
  // focus directly only without one.
  if (vcontainer* container = GetContainer()) return container->FocusItem(this);
  QWidget* widget = m_peer ? m_peer->Widget() : nullptr;
  if (!widget) return false;
  widget->setFocus(Qt::OtherFocusReason);
  return true;
}
