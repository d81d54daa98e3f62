/*
 * Keeps one program-wide pointer to the interface's implementation and answers with a do-nothing
 * fallback while none is set. Callers can therefore use Installed without a null check, but must
 * check what the New methods return.
 */
#include "dtd/MkAttributeDialogs.h"

namespace {
MkAttributeDialogs* g_installed = nullptr;
}  // namespace

MkAttributeDialogs::EditDialog* MkAttributeDialogs::NewEditDialog(MkManager*, MkAttributeMgr*) {
  return nullptr;
}

MkAttributeDialogs::AssignDialog* MkAttributeDialogs::NewAssignDialog(MkManager*, MkAttributeMgr*) {
  return nullptr;
}

MkAttributeDialogs::Window* MkAttributeDialogs::NewWindow(MkManager*, MkAttributeMgr*) {
  return nullptr;
}

MkAttributeDialogs::InfoPage* MkAttributeDialogs::NewInfoPage(MkManager*, MkAttributeMgr*, MkEddData*) {
  return nullptr;
}

MkAttributeDialogs& MkAttributeDialogs::Installed() {
  static MkAttributeDialogs fallback;
  return g_installed ? *g_installed : fallback;
}

void MkAttributeDialogs::Install(MkAttributeDialogs* dialogs) {
  g_installed = dialogs;
}

// The comparison keeps an implementation that goes away late from unseating one installed after
// it.
void MkAttributeDialogs::Remove(MkAttributeDialogs* dialogs) {
  if (g_installed == dialogs) g_installed = nullptr;
}
