// A document window inside the main window's area: the element-definition
// window, the editing window or the attribute window, each from its layout.
// Its owner (a manager of the document) builds what it shows.
#pragma once

#include <cstdint>

#include "app/MkWindow.h"

class MkDocWindow : public MkWindow {
  VK_DECLARE_CLASS(MkDocWindow)
 public:
  // The kinds, and the layouts they load.
  static constexpr std::int32_t kDefinitions = 300;  // "guiDTD2"
  static constexpr std::int32_t kEditing = 301;      // "editDlog"
  static constexpr std::int32_t kAttributes = 302;   // "attRibbon"

  MkDocWindow() = default;
  // Leaves the Windows menu, so the list never holds a freed window.
  void Destroy() override;

  // Loads the kind's layout, led by the main window and living in its main
  // view; not shown yet. False (nothing loaded) for any other kind, or when
  // the resource file lacks the layout.
  virtual bool Open(std::int32_t kind, MkManager* owner);
  // The kit's open: shown inside the main view, then listed in the Windows
  // menu (kinds 300 and 301).
  void Open() override;
  // The close box. The editing window asks its owner first (the close hook)
  // and on yes leaves the Windows menu, sends the owner 1800 and posts it
  // 3115; it stays shown until the document goes. The element-definition
  // window leaves the Windows menu and hides; the attribute window only hides.
  void Close() override;
  // Hides the window: the kit dialog's close.
  virtual void CloseWindow();
  virtual std::int32_t GetKind() const { return m_kind; }
  // Whether the kind is listed in the Windows menu.
  static bool IsListedKind(std::int32_t kind) { return kind == kDefinitions || kind == kEditing; }

 private:
  std::int32_t m_kind = 0;
};
