/*
 * Shows dialog items as the objects of an MkDomain and keeps one of them as the current item. A
 * press is looked up in the domain by its point, offered to the item found there, and falls back
 * to the base view if it is not handled. Adding, removing and placing go through the base view and
 * then invalidate this one. Only the sample items are owned here; other items are held by plain
 * pointer.
 */
#include "views/MkDomainView.h"

#include <string>

#include "kit/core/vbuttonEvent.h"
#include "kit/core/vtext.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "views/MkDomain.h"

VK_DEFINE_CLASS(MkDomainView, vdomainview)

MkDomainView::MkDomainView() = default;

void MkDomainView::Destroy() {
  m_current = nullptr;
  // Samples are detached while they still exist, and the texts are freed last because the sample
  // views were given plain pointers to them.
  for (auto& item : m_samples) vdomainview::RemoveObject(item.get());
  vdomainview::Destroy();
  m_samples.clear();
  m_sampleTexts.clear();
}

std::unique_ptr<vdomain> MkDomainView::CreateDomain() {
  // The current item belonged to an object of the domain being replaced.
  m_current = nullptr;
  auto domain = std::make_unique<MkDomain>();
  domain->Init();
  return domain;
}

MkDomain* MkDomainView::GetMkDomain() const { return dynamic_cast<MkDomain*>(GetDomain()); }

bool MkDomainView::HandleButtonDown(const vbuttonEvent& event) {
  // The domain's coordinates are the view's own: objects and their items share the rectangle.
  vdomain* domain = GetDomain();
  vdomain::Object* object = domain ? domain->ObjectAt(event.point.x, event.point.y) : nullptr;
  if (vdialogItem* item = object ? object->item : nullptr) {
    const bool handled = item->HandleButtonDown(event);
    // The item becomes current even when it did not handle the press, and only after it has seen
    // it.
    SetCurrent(item);
    if (handled) return true;
  }
  return vdomainview::HandleButtonDown(event);
}

bool MkDomainView::PressItem(vdialogItem& item, const vbuttonEvent& event) {
  vdomain* domain = GetDomain();
  if (domain && domain->ObjectAt(event.point.x, event.point.y)) return HandleButtonDown(event);
  return vdomainview::PressItem(item, event);
}

void MkDomainView::AddTypedObject(vdialogItem* item, std::int16_t type) {
  vdomainview::AddObject(item, type);
  Invalidate();
}

void MkDomainView::AddObject(vdialogItem* item) { AddTypedObject(item, 0); }

void MkDomainView::RemoveObject(vdialogItem* item) {
  // Cleared first so that m_current never outlives the item's place in the view.
  if (item == m_current) m_current = nullptr;
  vdomainview::RemoveObject(item);
  Invalidate();
}

vdomainRect MkDomainView::GetDomainBounds() const { return GetDomain() ? GetDomain()->GetBounds() : vdomainRect{}; }

void MkDomainView::SetCurrent(vdialogItem* item) {
  // An item without an object leaves the selection as it was, yet is still recorded as current.
  if (vdomain::Object* object = ObjectOf(item)) {
    GetDomain()->ClearSelection();
    GetDomain()->Select(object);
  }
  m_current = item;
}

void MkDomainView::PlaceObject(vdialogItem* item, const vdomainRect& rectangle) {
  vdomainview::PlaceObject(item, rectangle);
  Invalidate();
}

// With count 2 and spacing 60, the text items land at y 0 and 60 and the text views at 25 and 85.
// Each pair is 50 high, so a smaller spacing makes neighbours overlap.
void MkDomainView::FillWithSamples(std::int32_t count, std::int32_t spacing) {
  std::int32_t y = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto item = std::make_unique<vtextitem>();
    item->Init();
    item->SetText("This is textitem " + std::to_string(i));
    item->SetBorder(true);
    AddObject(item.get());
    PlaceObject(item.get(), {0, y, 200, 24});
    m_samples.push_back(std::move(item));
    auto text = std::make_unique<vtext>();
    text->Insert(0, "This is a true text view - " + std::to_string(i));
    auto view = std::make_unique<vtextview>();
    view->Init();
    view->SetText(text.get());
    view->SetBorder(true);
    AddObject(view.get());
    PlaceObject(view.get(), {0, y + 25, 500, 25});
    m_samples.push_back(std::move(view));
    m_sampleTexts.push_back(std::move(text));
    y += spacing;
  }
  Invalidate();
}
