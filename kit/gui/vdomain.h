// A domain: positioned objects in long coordinates, each carrying a data
// word, a type, flags and (for a domain view) the item that draws it, with
// a selection of objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/vinstance.h"

class vdialogItem;

struct vdomainRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  friend bool operator==(const vdomainRect&, const vdomainRect&) = default;
};

class vdomain : public vinstance {
  VK_DECLARE_CLASS(vdomain)
 public:
  struct Object {
    std::uint32_t data = 0;
    std::int16_t type = 0;
    std::uint32_t flags = 0;
    vdomainRect bounds;
    vdialogItem* item = nullptr;  // not owned
  };

  vdomain() = default;
  // Deletes the objects.
  void Destroy() override;

  // A new object at the end of the domain's order; the domain owns it.
  Object* NewObject();
  // Deletes the object; it leaves the selection first.
  void RemoveObject(Object* object);
  std::vector<Object*> GetObjects() const;
  // The first object, in the domain's order, whose bounds hold the point.
  Object* ObjectAt(std::int64_t x, std::int64_t y) const;
  void SetBounds(Object* object, const vdomainRect& bounds);
  // The rectangle round every object; empty for an empty domain.
  vdomainRect GetBounds() const;

  void Select(Object* object);
  void Unselect(Object* object);
  void ClearSelection();
  bool IsSelected(const Object* object) const;
  const std::vector<Object*>& GetSelection() const { return m_selection; }

  std::uint32_t GetFlags() const { return m_flags; }
  void SetFlags(std::uint32_t flags) { m_flags = flags; }

  // The objects changed (added, moved): a domain view places their items
  // again. The base does nothing.
  virtual void Update(const std::vector<Object*>& objects);

 private:
  std::vector<std::unique_ptr<Object>> m_objects;
  std::vector<Object*> m_selection;
  std::uint32_t m_flags = 0;
};
