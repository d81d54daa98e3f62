// A pane of one: how a light item (a text item, a text view, a label, a
// line, a box) takes its place in a dialog's layout. The item fills the
// shown part, and a text view taller than that scrolls.
#pragma once

#include "kit/gui/vpane.h"

class vitemHost : public vpane {
 public:
  // Init's the host and takes the item in.
  static vitemHost* Make(vdialogItem& item, bool scrolls);
  vdialogItem* Hosted() const { return m_hosted; }
  void RemoveItem(vdialogItem* item) override;
  // The hosted item's cursor, current item and focus are the host's.
  bool FocusItem(vdialogItem* item) override;

 private:
  vdialogItem* m_hosted = nullptr;
};
