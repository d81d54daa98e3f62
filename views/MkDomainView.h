// A domain view over an MkDomain: each object carries one item, drawn at the object's place; a
// press goes to the item under it, which becomes the current item. Made by its class name only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/gui/vdomainview.h"

class MkDomain;
class vtext;

class MkDomainView : public vdomainview {
  VK_DECLARE_CLASS(MkDomainView)
 public:
  MkDomainView();
  // Then the sample items it made go.
  void Destroy() override;

  // A new MkDomain; no current item.
  std::unique_ptr<vdomain> CreateDomain() override;
  MkDomain* GetMkDomain() const;
  // The item of the object under the press takes it and becomes current; without one, or when
  // it does not take it, the view's own handling.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  // A press on an object in a live window takes the same road; one elsewhere goes to the item.
  bool PressItem(vdialogItem& item, const vbuttonEvent& event) override;

  virtual void AddTypedObject(vdialogItem* item, std::int16_t type);
  virtual void AddObject(vdialogItem* item);
  virtual void RemoveObject(vdialogItem* item);
  virtual vdomainRect GetDomainBounds() const;
  virtual vdialogItem* GetCurrent() const { return m_current; }
  virtual void SetCurrent(vdialogItem* item);
  virtual void PlaceObject(vdialogItem* item, const vdomainRect& rectangle);
  // Numbered sample items: for each i a text item "This is textitem i" (200 by 24) at y and a
  // text view "This is a true text view - i" (500 by 25) at y + 25; y grows by the spacing.
  virtual void FillWithSamples(std::int32_t count, std::int32_t spacing);

 private:
  vdialogItem* m_current = nullptr;  // one of the objects' items
  std::vector<std::unique_ptr<vdialogItem>> m_samples;
  std::vector<std::unique_ptr<vtext>> m_sampleTexts;
};
