// A kit item as the model's controls see it: a rectangle placed in a
// container. kit/gui subclasses it to put a widget behind the rectangle.
#pragma once

#include "kit/core/vinstance.h"
#include "kit/core/vrect.h"

class vcontainer;

class vdialogItem : public vinstance {
  VK_DECLARE_CLASS(vdialogItem)
 public:
  vdialogItem() = default;
  // Leaves the container it is in, so a container never holds a freed item.
  void Destroy() override;

  const vrect& GetBounds() const { return m_bounds; }
  // The GUI moves and resizes its widget here.
  virtual void SetBounds(const vrect& bounds) { m_bounds = bounds; }
  vcontainer* GetContainer() const { return m_container; }

 private:
  friend class vcontainer;
  vrect m_bounds;
  vcontainer* m_container = nullptr;
};
