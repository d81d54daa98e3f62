/*
 * Draws a line through the middle of the item's bounds. The orientation read by Load affects only
 * the preferred size; Draw goes by the actual shape.
 */
#include "kit/gui/vdialogLineItem.h"

#include "kit/core/vresource.h"
#include "kit/gui/vdrawContext.h"

VK_DEFINE_CLASS(vdialogLineItem, vdialogItem)

namespace {
constexpr vcolorSpec kDialogLineItemBlack{0, 0, 0};
}

void vdialogLineItem::Load(const vresource& node) {
  vdialogItem::Load(node);
  if (auto orientation = node.TextField("orientation")) m_vertical = *orientation == "vertical";
}

void vdialogLineItem::InitCopy(const vdialogItem& source) {
  vdialogItem::InitCopy(source);
  if (auto* line = vcast<vdialogLineItem>(&source)) m_vertical = line->m_vertical;
}

void vdialogLineItem::Draw(vdrawContext& context) {
  const vrect& b = GetBounds();
  context.SetColor(GetForeground().value_or(kDialogLineItemBlack));
  // A square counts as horizontal. Bounds of 40 by 5 give a line from (0, 2) to (39, 2); the max
  // keeps a zero width from ending at -1.
  if (b.width >= b.height) {
    int y = b.height / 2;
    context.DrawLine({0, y}, {std::max(b.width - 1, 0), y});
  } else {
    int x = b.width / 2;
    context.DrawLine({x, 0}, {x, std::max(b.height - 1, 0)});
  }
}

vsize vdialogLineItem::GetPreferredSize() const { return m_vertical ? vsize{5, 40} : vsize{40, 5}; }
