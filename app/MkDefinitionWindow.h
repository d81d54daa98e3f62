// The definition window of a document: the diagram of its content models in a scroll area,
// the context bar with the path of the current node, and the orientation and link toggles.
// The element-definition manager decides what is shown; the window holds the views.
#pragma once

#include <cstdint>

#include "dtd/MkDefinitionDialogs.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"

class MkClump;
class MkContextVC;
class MkDocWindow;
class MkEddMgr;
class MkManager;
class vbutton;
class vcontainer;

class MkDefinitionWindow : public MkDefinitionDialogs::Window {
 public:
  // The text after the document's title.
  static constexpr const char* kTitleSuffix = ": Definitions";
  static constexpr const char* kScrollItem = "guiScroll";
  static constexpr const char* kPathItem = "guiPath";
  static constexpr const char* kFlipItem = "guiFlip";
  static constexpr const char* kLinkItem = "guiLink";
  // The icons of the toggles.
  static constexpr std::int32_t kIconFlipNormal = 1047;
  static constexpr std::int32_t kIconFlipOther = 1048;
  static constexpr std::int32_t kIconLinked = 1049;
  static constexpr std::int32_t kIconUnlinked = 1050;
  // The scroll area's background.
  static constexpr std::int32_t kBackgroundColour = 1061;

  // The window of kind 300 for the document, not shown yet; its toggles reach the manager.
  MkDefinitionWindow(MkManager* document, MkEddMgr* manager);
  ~MkDefinitionWindow() override;

  MkVControl* NewDiagram(MkEddData* root) override;
  MkVControl* GetDiagram() override;
  void OpenAlong(MkIList* path) override;
  void Reveal(MkVControl* view) override;
  void ShowPath(MkEddData* node, bool force) override;
  void ShowFlip(std::int32_t value) override;
  void ShowLink(std::int32_t value) override;
  bool HasFocus() override;
  void Redraw() override;
  void SetTitle(const MkHandle* title) override;
  void Show() override;

  MkDocWindow* GetWindow() const { return m_window.get(); }
  vcontainer* GetScrollArea() const { return m_scroll; }
  MkContextVC* GetContextBar() const { return m_context.get(); }
  // The icon each toggle shows.
  std::int32_t GetFlipIcon() const { return m_flipIcon; }
  std::int32_t GetLinkIcon() const { return m_linkIcon; }

 private:
  void ShowIcon(vbutton* button, std::int32_t id);
  // The root view, let go of when its node deleted it.
  MkClump* Diagram();

  MkManager* m_document;
  MkEddMgr* m_manager;
  MkOwner<MkDocWindow> m_window;
  // The views go before the window whose scroll area holds their boxes.
  MkOwner<MkClump> m_diagram;
  MkLifeWatch m_diagramWatch;
  MkOwner<MkContextVC> m_context;
  vcontainer* m_scroll = nullptr;  // the window's
  vbutton* m_flip = nullptr;       // the window's
  vbutton* m_link = nullptr;       // the window's
  std::int32_t m_flipIcon = 0;
  std::int32_t m_linkIcon = 0;
};
