// A menu bar: the window's menus, from a menu bar resource.
#pragma once

#include <memory>
#include <vector>

#include "kit/gui/vcontrol.h"

class vmenu;
class vmenuItem;
struct vkeystroke;

class vmenubar : public vcontrol {
  VK_DECLARE_CLASS(vmenubar)
 public:
  // Out of line, where the types of the parts it owns are known.
  vmenubar();
  void Init() override;
  // Deletes the menus.
  void Destroy() override;
  // "menus": [menu, ...] (vmenu::Load).
  void Load(const vresource& node) override;

  int GetMenuCount() const { return static_cast<int>(m_menus.size()); }
  vmenu* GetMenuAt(int index) const;
  // Null adds nothing.
  void AppendMenu(std::unique_ptr<vmenu> menu);
  // The menu of that name, a submenu included; null when there is none. A
  // text that is not the interned name itself is looked up by its characters.
  vmenu* FindMenu(vname name) const;
  // The first item that can be picked whose accelerator matches the key.
  vmenuItem* FindAccelerator(const vkeystroke& key) const;
  // Lays the bar out again and redraws it.
  void Redraw();

 private:
  std::vector<std::unique_ptr<vmenu>> m_menus;
};
