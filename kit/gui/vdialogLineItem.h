// A line: a rule between items of a dialog, or a line of a diagram. A
// rectangle 0 high is a horizontal line, one 0 wide a vertical one.
#pragma once

#include "kit/core/vdialogItem.h"

class vdialogLineItem : public vdialogItem {
  VK_DECLARE_CLASS(vdialogLineItem)
 public:
  vdialogLineItem() = default;
  // "orientation": "vertical" for a vertical rule in a layout.
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;
  bool IsVertical() const { return m_vertical; }

  // Along the longer side, through the middle of the shorter one.
  void Draw(vdrawContext& context) override;
  vsize GetPreferredSize() const override;

 private:
  bool m_vertical = false;
};
