#include "app/MkGUIAttributeDialogs.h"

#include <memory>

#include "app/MkAttAssignDial.h"
#include "app/MkAttEditDial.h"
#include "app/MkAttributeWindow.h"
#include "app/MkGUIPage.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/managers/MkAttributeMgr.h"

namespace {
// The information page as the manager uses it.
class InfoPageOf : public MkAttributeDialogs::InfoPage {
 public:
  explicit InfoPageOf(MkOwner<MkGUIPage> page) : m_page(std::move(page)) {}
  void SetObject(MkEddData* node) override { m_page->ShowObject(node); }
  void Redraw() override { m_page->Redraw(); }
  // The page neither changes nor deletes the document's handle.
  void SetTitle(const MkHandle* title) override { m_page->SetTitle(const_cast<MkHandle*>(title)); }
  void Show() override {
    m_page->Show();
    m_page->Raise();
  }
  MkGUIPage* Page() const { return m_page.get(); }

 private:
  MkOwner<MkGUIPage> m_page;
};
}  // namespace

MkAttributeDialogs::EditDialog* MkGUIAttributeDialogs::NewEditDialog(MkManager* document, MkAttributeMgr* manager) {
  auto dialog = MkMake<MkAttEditDial>();
  dialog->Open(document, manager);
  return dialog.release();  // the manager owns it
}

MkAttributeDialogs::AssignDialog* MkGUIAttributeDialogs::NewAssignDialog(MkManager* document,
                                                                          MkAttributeMgr* manager) {
  auto dialog = MkMake<MkAttAssignDial>();
  dialog->Open(document, manager);
  return dialog.release();  // the manager owns it
}

MkAttributeDialogs::Window* MkGUIAttributeDialogs::NewWindow(MkManager* document, MkAttributeMgr* manager) {
  auto window = std::make_unique<MkAttributeWindow>(document, manager);
  return window->GetScrollArea() ? window.release() : nullptr;  // the manager owns it
}

MkAttributeDialogs::InfoPage* MkGUIAttributeDialogs::NewInfoPage(MkManager* document, MkAttributeMgr* manager,
                                                                  MkEddData* node) {
  auto page = MkMake<MkGUIPage>();
  page->Open(vcast<MkVControl>(document), manager, node, MkGUIPage::kAttributeInfo);
  return new InfoPageOf(std::move(page));  // the manager owns it
}
