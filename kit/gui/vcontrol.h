// The base of the widget-backed items (buttons, toggles, popdowns, lists,
// the menu bar, the main view): the widget behind the item follows its
// enabled, shown and font settings and takes its focus.
#pragma once

#include <memory>

#include "kit/core/vdialogItem.h"

class vwidgetPeer;

class vcontrol : public vdialogItem {
  VK_DECLARE_CLASS(vcontrol)
 public:
  // Out of line, where the types of the parts it owns are known.
  vcontrol();
  void Destroy() override;

  void SetEnabled(bool enabled) override;
  void SetShown(bool shown) override;
  void SetFont(const vfont* font) override;
  bool TakeFocus() override;

  vwidgetPeer* Peer() const { return m_peer.get(); }

 protected:
  // While a key is on its way to HandleKey, gives it to the widget's own
  // handling first; true when the widget took it. False outside a key
  // event, and without a widget.
  bool ForwardKeyToWidget();
  // Each subclass makes its peer in Init with the factory of its widget.
  std::unique_ptr<vwidgetPeer> m_peer;
};
