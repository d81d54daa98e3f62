// A kit item: a rectangle in a container, with the name a dialog finds it
// by, the command it issues, the flags and colours it is shown with, and the
// hooks through which it is drawn and takes mouse presses, keys and the
// focus. Without the GUI it is plain data; kit/gui draws it in its pane or
// puts a widget behind it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/vcolorSpec.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vcommandReceiver.h"
#include "kit/core/vinstance.h"
#include "kit/core/vname.h"
#include "kit/core/vrect.h"

class vcontainer;
class vcursor;
class vdrawContext;
class vfont;
class vresource;
struct vbuttonEvent;
struct vkeystroke;

class vdialogItem : public vinstance, public vcommandReceiver {
  VK_DECLARE_CLASS(vdialogItem)
 public:
  vdialogItem() = default;
  // Leaves the container it is in, so a container never holds a freed item.
  void Destroy() override;

  // Takes the settings of a layout's item node (name, command, enabled,
  // shown, border, focus); subclasses read their own keys after the base.
  virtual void Load(const vresource& node);
  // Init, then the settings of the source (not its container or focus):
  // what makes an item a copy of a prototype. Subclasses copy theirs after.
  virtual void InitCopy(const vdialogItem& source);
  // A new item of this item's registered class, InitCopy'd from this one;
  // null when the class has no factory. The caller owns it.
  vdialogItem* Clone() const;

  // The name a dialog finds the item by; null when it has none.
  vname GetTag() const { return m_tag; }
  void SetTag(vname tag) { m_tag = tag; }
  // The command name the item issues when it is hit (a button); may be null.
  vname GetCommand() const { return m_command; }
  void SetCommand(vname command) { m_command = command; }

  const vrect& GetBounds() const { return m_bounds; }
  // The container learns of the move, so a pane redraws and re-files the item.
  virtual void SetBounds(const vrect& bounds);
  vcontainer* GetContainer() const { return m_container; }
  // The size a layout gives the item when the layout sets none.
  virtual vsize GetPreferredSize() const;

  bool IsEnabled() const { return m_enabled; }
  virtual void SetEnabled(bool enabled);
  bool IsShown() const { return m_shown; }
  virtual void SetShown(bool shown);
  bool CanFocus() const { return m_canFocus; }
  virtual void SetCanFocus(bool canFocus);
  bool HasBorder() const { return m_border; }
  virtual void SetBorder(bool border);
  // Unset colours show the container's (background) or the kit's (text).
  const std::optional<vcolorSpec>& GetBackground() const { return m_background; }
  virtual void SetBackground(std::optional<vcolorSpec> color);
  const std::optional<vcolorSpec>& GetForeground() const { return m_foreground; }
  virtual void SetForeground(std::optional<vcolorSpec> color);
  // Fonts and cursors are shared by the kit and never owned by an item.
  // The font shown is the item's own, else the class's, else the kit's.
  const vfont* GetFont() const { return m_font; }
  virtual void SetFont(const vfont* font);
  virtual const vfont* GetClassFont() const { return nullptr; }
  const vcursor* GetCursor() const { return m_cursor; }
  void SetCursor(const vcursor* cursor) { m_cursor = cursor; }

  // The item's own command space, first on the road of the commands it
  // issues and of the keys it does not handle; made on first use.
  vcommandSpace& GetCommandSpace();
  vcommandSpace* FindCommandSpace() const { return m_space.get(); }

  // Drawing, in the item's own coordinates: origin at its top-left corner,
  // y growing downwards, the item's size as the extent. The base draws nothing.
  virtual void Draw(vdrawContext& context);
  // A press inside the item, and the moves and release that follow it; true
  // when handled. The base handles nothing.
  virtual bool HandleButtonDown(const vbuttonEvent& event);
  virtual bool HandleDrag(const vbuttonEvent& event);
  virtual bool HandleButtonUp(const vbuttonEvent& event);
  // A key while the item has the focus; true when handled, false to let the
  // window's key bindings and menus have it. The base handles nothing.
  virtual bool HandleKey(const vkeystroke& key);
  // The item gained or lost the keyboard focus.
  virtual void Focus();
  virtual void Unfocus();
  bool IsFocused() const { return m_focused; }
  // Asks for the keyboard focus: the item becomes its container's current
  // item and the container takes the window's focus. False when it cannot.
  virtual bool TakeFocus();
  // The item's action (a button pushed): issues its command, when it has one,
  // along the road from the item.
  virtual void Hit();

  // The value a dialog reads and sets by item name, as text: a text item
  // its text, a toggle "On" or "Off", a radio group the name of its selected
  // entry, a list or popdown its selected row counted from 1. Nothing (and
  // false) for items without a value.
  virtual std::optional<std::string> GetValue() const;
  virtual bool SetValue(const std::string& value);
  // Marks the whole item for redraw.
  virtual void Invalidate();

 protected:
  // The kit's GUI sets the focus flag before calling Focus or Unfocus.
  friend class vdialogItemAccess;
  void SetFocusedFlag(bool focused) { m_focused = focused; }

 private:
  friend class vcontainer;
  vrect m_bounds;
  vcontainer* m_container = nullptr;
  vname m_tag = nullptr;
  vname m_command = nullptr;
  std::optional<vcolorSpec> m_background;
  std::optional<vcolorSpec> m_foreground;
  const vfont* m_font = nullptr;
  const vcursor* m_cursor = nullptr;
  std::unique_ptr<vcommandSpace> m_space;
  bool m_enabled = true;
  bool m_shown = true;
  bool m_canFocus = false;
  bool m_border = false;
  bool m_focused = false;
};

// The kit's GUI side sets what only it knows (the focus); nothing else may.
class vdialogItemAccess {
 public:
  static void SetFocused(vdialogItem& item, bool focused) { item.SetFocusedFlag(focused); }
};
