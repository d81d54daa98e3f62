// One item of a menu: a title, the command name it issues, an accelerator
// key shown beside it, or a submenu.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/vinstance.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vname.h"

class vmenu;
class vmenuItemPeer;
class vresource;

class vmenuItem : public vinstance {
  VK_DECLARE_CLASS(vmenuItem)
 public:
  // Out of line, where the types of the parts it owns are known.
  vmenuItem();
  // Deletes its submenu.
  void Destroy() override;
  // "title", "command", "key" ("Ctrl+N"), "enabled", "checkable", "items" (a submenu).
  virtual void Load(const vresource& node);

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  // The command name the item issues; its tag.
  vname GetTag() const { return m_tag; }
  void SetTag(vname tag) { m_tag = tag; }
  const std::optional<vkeystroke>& GetAccelerator() const { return m_key; }
  void SetAccelerator(std::optional<vkeystroke> key);
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  virtual bool IsSeparator() const { return false; }
  // An item that stands for a setting shows a check mark while the setting is on. The mark is
  // what SetChecked last said: a pick issues the command and leaves the mark to whoever knows
  // the setting.
  bool IsCheckable() const { return m_checkable; }
  void SetCheckable(bool checkable);
  bool IsChecked() const { return m_checked; }
  void SetChecked(bool checked);

  // The submenu the item opens, or null.
  vmenu* GetSubmenu() const { return m_submenu.get(); }
  // The old one is deleted.
  void SetSubmenu(std::unique_ptr<vmenu> submenu);
  // The menu the item is in, or null.
  vmenu* GetMenu() const { return m_menu; }

  // What the user's pick does: the item's command along the road of the
  // window whose menu bar holds it, starting at the focused item of the
  // window the user works in. Nothing when the item or its menu is disabled.
  void Pick();
  // True when the item and every menu above it are enabled.
  bool IsPickable() const;

  vmenuItemPeer* Peer() const { return m_peer.get(); }

 private:
  friend class vmenu;
  friend class vmenuItemPeer;
  void Sync();
  std::string m_title;
  vname m_tag = nullptr;
  std::optional<vkeystroke> m_key;
  bool m_enabled = true;
  bool m_checkable = false;
  bool m_checked = false;
  std::unique_ptr<vmenu> m_submenu;
  vmenu* m_menu = nullptr;
  std::unique_ptr<vmenuItemPeer> m_peer;
};
