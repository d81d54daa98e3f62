// The attribute window of a document: a document window whose scroll area holds one value view
// per attribute of the current unit, which the attribute manager makes and lays out.
#pragma once

#include <cstdint>

#include "dtd/MkAttributeDialogs.h"
#include "foundation/base/MkOwner.h"

class MkAttributeMgr;
class MkDocWindow;
class MkManager;
class vcontainer;

class MkAttributeWindow : public MkAttributeDialogs::Window {
 public:
  // The text after the document's title.
  static constexpr const char* kTitleSuffix = ": Attributes";
  static constexpr const char* kScrollItem = "attScroll";
  // The layout's margins around the scroll area.
  static constexpr std::int32_t kAreaMargin = 4;

  // The window of kind 302 for the document, not shown yet.
  MkAttributeWindow(MkManager* document, MkAttributeMgr* manager);
  ~MkAttributeWindow() override;

  MkVControl* NewValueView(MkAttInst* instance) override;
  void SizeContent(std::int32_t width, std::int32_t height) override;
  void SetTitle(const MkHandle* title) override;
  void Show() override;

  MkDocWindow* GetWindow() const { return m_window.get(); }
  vcontainer* GetScrollArea() const { return m_scroll; }

 private:
  MkManager* m_document;
  MkAttributeMgr* m_manager;
  MkOwner<MkDocWindow> m_window;
  vcontainer* m_scroll = nullptr;  // the window's
  std::int32_t m_areaWidth = 0;    // the scroll area's width as laid out
};
