/*
 * Fills and repaints the window that reports a long read. Build looks up two text items in the
 * layout; SetMessage and SetCount store the new value and both end in Refresh, which writes what
 * changed and redraws.
 */
#include "app/MkProgressDialog.h"

#include <string>

#include "app/MkDialog.h"
#include "kit/gui/vtextitem.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkProgressDialog, MkDialogML)

void MkProgressDialog::Init() {
  MkDialogML::Init();
  m_pending.reset();
  m_count = 0;
  m_message = m_number = nullptr;
}

void MkProgressDialog::Build(MkVControl*) {
  if (!BuildFromLayout(MkName(MkNameSlot::kProgDlog))) return;
  MkDialog* dialog = GetDialog();
  m_message = vcast<vtextitem>(dialog->FindItem(vnameIntern(kMessageItem)));
  m_number = vcast<vtextitem>(dialog->FindItem(vnameIntern(kNumberItem)));
}

void MkProgressDialog::SetMessage(const std::string& text) {
  m_pending = std::make_unique<std::string>(text);
  Refresh(true, false);
}

void MkProgressDialog::SetCount(std::int32_t count) {
  m_count = count;
  Refresh(false, true);
}

void MkProgressDialog::Refresh(bool messageChanged, bool countChanged) {
  bool changed = false;
  if (messageChanged && m_pending) {
    if (m_message) m_message->SetText(*m_pending);
    // The text is dropped even when there was no item to take it, so a later Refresh does not
    // write it again.
    m_pending.reset();
    changed = true;
  }
  // After SetCount(40), SetCount(0) leaves 40 on the item and causes no redraw.
  if (countChanged && m_count != 0) {
    if (m_number) m_number->SetText(std::to_string(m_count));
    changed = true;
  }
  // The read that shows the window holds the thread: a marked item would
  // wait for the loop, so the window paints now.
  if (changed || (messageChanged && countChanged))
    if (MkDialog* dialog = GetDialog()) dialog->RedrawNow();
}
