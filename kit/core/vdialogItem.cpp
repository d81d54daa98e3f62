#include "kit/core/vdialogItem.h"

#include "kit/core/vcontainer.h"

VK_DEFINE_CLASS(vdialogItem, vinstance)

void vdialogItem::Destroy() {
  if (m_container) m_container->RemoveItem(this);
  vinstance::Destroy();
}
