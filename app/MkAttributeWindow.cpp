#include "app/MkAttributeWindow.h"

#include <algorithm>
#include <string>

#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "kit/core/vcontainer.h"
#include "views/MkAttInstVC.h"

MkAttributeWindow::MkAttributeWindow(MkManager* document, MkAttributeMgr* manager)
    : m_document(document), m_manager(manager) {
  m_window = MkMake<MkDocWindow>();
  if (!m_window->Open(MkDocWindow::kAttributes, document)) return;
  m_scroll = vcast<vcontainer>(m_window->FindItem(vnameIntern(kScrollItem)));
  // Laid out only once shown: the area is the window less its margins.
  m_areaWidth = std::max(0, m_window->GetSize().width - 2 * kAreaMargin);
  if (m_scroll) m_scroll->SetBounds({0, 0, m_areaWidth, m_scroll->GetBounds().height});
  if (auto* owner = vcast<MkMultiFileDoc>(document)) owner->AttachWindow(m_window.get());
}

MkAttributeWindow::~MkAttributeWindow() = default;

MkVControl* MkAttributeWindow::NewValueView(MkAttInst* instance) {
  if (!m_scroll) return nullptr;
  auto view = MkMake<MkAttInstVC>();
  view->Setup(m_document, instance, m_scroll, m_manager);
  return view.release();  // the manager owns it
}

void MkAttributeWindow::SizeContent(std::int32_t width, std::int32_t height) {
  // The content is as large as the rows and shows from the top of the area, which keeps its
  // place however often the rows are laid out.
  if (!m_scroll) return;
  // Never narrower than the area the layout gave it: the values take what the names leave.
  m_scroll->SetBounds({0, 0, std::max(width, m_areaWidth), height});
  m_scroll->Invalidate();
}

void MkAttributeWindow::SetTitle(const MkHandle* title) {
  const std::string text = title && title->GetText() ? *title->GetText() + kTitleSuffix : std::string(kTitleSuffix + 2);
  if (m_window) m_window->SetTitle(text);
}

void MkAttributeWindow::Show() {
  if (!m_window) return;
  m_window->Open();
  m_window->Raise();
}
