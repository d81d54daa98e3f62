/*
 * Holds one program-wide pointer to the layer that builds match dialogs; callers reach it through
 * Installed, which answers a do-nothing fallback while the pointer is null.
 */
#include "views/MkMatchDialogs.h"

namespace {
MkMatchDialogs* g_installedMatchDialogs = nullptr;
}  // namespace

MkMatchDialogs::Dialog* MkMatchDialogs::NewMatchDialog(MkManager*, MkDialVCtrl*, MkIList*, MkIList*, MkSharedData*,
                                                       std::int32_t) {
  return nullptr;
}

void MkMatchDialogs::ControlGone(MkDialVCtrl*) {}

MkMatchDialogs& MkMatchDialogs::Installed() {
  static MkMatchDialogs fallback;
  return g_installedMatchDialogs ? *g_installedMatchDialogs : fallback;
}

void MkMatchDialogs::Install(MkMatchDialogs* dialogs) {
  g_installedMatchDialogs = dialogs;
}

// Compared first, so an implementation already replaced by another cannot uninstall its successor.
void MkMatchDialogs::Remove(MkMatchDialogs* dialogs) {
  if (g_installedMatchDialogs == dialogs) g_installedMatchDialogs = nullptr;
}
