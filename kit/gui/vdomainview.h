// A domain view: a pane that shows a domain, each object drawn by the item
// it carries at the object's place, presses going to the item under them.
#pragma once

#include <memory>

#include "kit/gui/vdomain.h"
#include "kit/gui/vpane.h"

class vdomainview : public vpane {
  VK_DECLARE_CLASS(vdomainview)
 public:
  vdomainview() = default;
  // Makes the view's domain (CreateDomain).
  void Init() override;
  // Deletes the domain; the items stay their owners'.
  void Destroy() override;
  // An item leaving the view leaves its object without an item.
  void RemoveItem(vdialogItem* item) override;

  vdomain* GetDomain() const { return m_domain.get(); }
  // The old domain is deleted.
  void SetDomain(std::unique_ptr<vdomain> domain);
  // Makes a plain domain; subclasses make their own kind.
  virtual std::unique_ptr<vdomain> CreateDomain();

  // A new object carrying the item, which joins the view.
  vdomain::Object* AddObject(vdialogItem* item, std::int16_t type = 0);
  // Removes the item's object (the item leaves the view, not deleted).
  void RemoveObject(vdialogItem* item);
  vdomain::Object* ObjectOf(const vdialogItem* item) const;
  // Moves the item's object, and the item with it.
  void PlaceObject(vdialogItem* item, const vdomainRect& bounds);
  // Every object's item takes its object's place again.
  void RefitAll();

 private:
  std::unique_ptr<vdomain> m_domain;
};
