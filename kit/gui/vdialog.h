// A kit dialog window: built from a layout of the resource file, with its
// items found by name, its menu bar, its command space, its place on the
// display or inside the main window, and the activation and close-box hooks
// through which it reports to the program.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/vcommandChain.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandReceiver.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vinstance.h"
#include "kit/core/vname.h"
#include "kit/core/vrect.h"
#include "kit/core/vresource.h"

class vcommandSpace;
class vdialogItem;
class vdialogWindow;
class vmainview;
class vmenubar;
struct vkeystroke;

// The window is a plain object until it is loaded or opened; its Qt window
// is made then. Items made by the layout belong to the dialog and are
// deleted with it.
class vdialog : public vinstance, public vcommandReceiver {
  VK_DECLARE_CLASS(vdialog)
 public:
  vdialog() = default;
  void Init() override;
  void Destroy() override;

  // Builds the window from a layout node: "title", "size" [w, h], "margins",
  // "menubar" (the name of a menu bar resource), "focuscommand" (the class
  // its focus keys issue, vdialogFocusCommand) and "layout" (rows, columns,
  // grids and items; resources/README.md). An item of an unknown kind or
  // class is reported through vinteract(), naming the layout and the item,
  // and left out. A dialog loads once; a second Load is refused (raises).
  virtual void Load(const vresource& layout);
  // The layout of that name, looked up as the application does: the
  // dictionary "Dialogs" first, then the top of the current resource tree.
  // False when there is none (the window stays empty).
  bool LoadNamed(std::string_view name);
  // The resource node of that name, found the same way.
  static vresource FindLayout(std::string_view name);
  // The layout's name; empty when loaded from a node without one.
  const std::string& GetLayoutName() const { return m_layoutName; }

  const std::string& GetTitle() const { return m_title; }
  virtual void SetTitle(std::string title);
  vsize GetSize() const;
  void SetSize(vsize size);

  // The item of that name, among the layout's items and the entries of
  // their radio groups; null when there is none. A text that is not the
  // interned name itself is looked up by its characters.
  vdialogItem* FindItem(vname name) const;
  // The layout's items in layout order (entries of radio groups not counted).
  std::vector<vdialogItem*> GetItems() const;
  // -1 when the item is not one of them.
  int GetItemIndex(const vdialogItem* item) const;
  // The replacement takes the item's place in the layout and in the item
  // list, its rectangle and its name; the replaced item is deleted. Raises
  // vargumentError when the item is not one of the dialog's. The way a main
  // view takes the place of "Scroller".
  void ReplaceItem(vdialogItem* item, std::unique_ptr<vdialogItem> replacement);
  // Adds an item of the program's own at the end of the layout; null adds nothing.
  void AppendItem(std::unique_ptr<vdialogItem> item);
  vmenubar* GetMenuBar() const { return m_menubar; }

  // Shows the window (raised, active). A document window added to a main
  // view opens inside it.
  virtual void Open();
  // The close box calls it; the base hides the window and leaves it intact.
  virtual void Close();
  bool IsOpen() const;
  void Raise();
  // The window became the active one; the base does nothing.
  virtual void Activate();
  // The leader (owner) window stays behind this one; null for none.
  void SetLeader(vdialog* leader);
  vdialog* GetLeader() const { return m_leader; }
  // Centres the window on the display, kept inside it.
  void PlaceCentred();
  // Paints the whole window before returning, also while a long operation
  // holds the loop (a splash, a progress window).
  void RedrawNow();
  // The window's picture as a PNG file; false when it cannot be written.
  bool SavePng(const std::string& path);
  // The main view that shows this window inside it, or null.
  vmainview* GetMainView() const { return m_mainview; }

  // The item with the keyboard focus in this window (the current item of a
  // focused pane); null when none.
  vdialogItem* GetFocusItem() const;

  vcommandSpace& GetCommandSpace();
  // The road from an item (null: the focused item): the item and its
  // containers, this window, the main window holding it, the application.
  vcommandChain BuildChain(vdialogItem* from) const;
  // Issues the command along that road; nothing when nobody has the name.
  std::optional<int> IssueCommand(vname name, vdialogItem* from = nullptr,
                                  vcommandContext::Origin origin = vcommandContext::Origin::kProgram);
  // What a key does when the focused item did not take it: a key binding
  // along the road, else a menu accelerator (this window's menu bar, or the
  // main window's for a window inside it), else the default button for
  // Return and Enter. False when nothing took it.
  virtual bool DispatchKey(const vkeystroke& key, vdialogItem* from = nullptr);

  // Ends a modal run of this window (vconfirm) with the button's name;
  // nothing when the window is not running modally.
  void EndModal(const std::string& button);

  // The Qt side's own; made by Load or Open.
  vdialogWindow* Window() const { return m_window; }
  vdialogWindow& EnsureWindow();

 protected:
  // The modal confirmation dialog runs on the same window.
  friend class vconfirm;
  friend class vmainview;
  vcontainer* Root() const { return m_root.get(); }
  std::string m_layoutName;

 private:
  void BuildLayout(const vresource& layout);
  std::string m_title;
  std::unique_ptr<vcontainer> m_root;  // the layout's items live in it
  vdialogWindow* m_window = nullptr;   // Qt's: Destroy has its frame deleted later
  vmenubar* m_menubar = nullptr;      // one of the root's items
  vdialog* m_leader = nullptr;
  vmainview* m_mainview = nullptr;
  bool m_loaded = false;
};
