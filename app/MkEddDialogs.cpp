/*
 * Builds the dialogs, windows and comment pages that a definition manager requests through the
 * abstract MkDefinitionDialogs, so that the requesting code needs no concrete interface class.
 * Each factory method creates an object, hands it the document and manager, and returns a raw
 * pointer. Comment pages go out wrapped in a small adapter that forwards to the real page. The
 * factory keeps no state, so one shared instance is enough.
 */
#include "app/MkEddDialogs.h"

#include <memory>

#include "app/MkDefinitionWindow.h"
#include "app/MkGUIPage.h"
#include "app/MkNewElDial.h"
#include "app/MkUserAliasDial.h"
#include "foundation/base/MkVControl.h"
#include "foundation/managers/MkEddMgr.h"

namespace {
// A comment page as the manager uses it.
class EddCommentPage : public MkDefinitionDialogs::CommentPage {
 public:
  // Takes the page over, so the page lives as long as the adapter and goes with it.
  explicit EddCommentPage(MkOwner<MkGUIPage> page) : m_page(std::move(page)) {}
  void SetObject(MkEddData* node) override { m_page->ShowObject(node); }
  void SetText(const std::string* text) override { m_page->SetText(text, true); }
  void Redraw() override { m_page->Redraw(); }
  // The page neither changes nor deletes the document's handle.
  void SetTitle(const MkHandle* title) override { m_page->SetTitle(const_cast<MkHandle*>(title)); }
  void Show() override {
    m_page->Show();
    m_page->Raise();
  }

 private:
  MkOwner<MkGUIPage> m_page;
};
}  // namespace

MkDefinitionDialogs::ElementDialog* MkEddDialogs::NewElementDialog(MkManager* document, MkEddMgr* manager) {
  auto* dialog = new MkNewElDial;
  dialog->Init();
  dialog->Setup(document, manager);
  return dialog;
}

MkDefinitionDialogs::AliasDialog* MkEddDialogs::NewAliasDialog(MkManager* document, MkEddMgr* manager,
                                                                MkIList* elements) {
  auto* dialog = new MkUserAliasDial;
  dialog->Init();
  dialog->Setup(document, manager, elements);
  return dialog;
}

MkDefinitionDialogs::Window* MkEddDialogs::NewWindow(MkManager* document, MkEddMgr* manager) {
  auto window = std::make_unique<MkDefinitionWindow>(document, manager);
  // The unique_ptr holds the window until its scroll area is confirmed: without one the window is
  // deleted here and the caller gets null.
  return window->GetScrollArea() ? window.release() : nullptr;  // the manager owns it
}

MkDefinitionDialogs::CommentPage* MkEddDialogs::NewCommentPage(MkManager* document, MkEddMgr* manager,
                                                                MkEddData* node, std::int32_t kind) {
  auto page = MkMake<MkGUIPage>();
  // The page is opened before it is wrapped, so no call through the adapter reaches an unopened
  // page.
  page->Open(vcast<MkVControl>(document), manager, node, kind);
  return new EddCommentPage(std::move(page));  // the manager owns it
}

MkEddDialogs& MkEddDialogs::Shared() {
  // Built on the first call and kept until the program ends, so a reference to it stays valid
  // while the application runs.
  static MkEddDialogs dialogs;
  return dialogs;
}
