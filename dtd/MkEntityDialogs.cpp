#include "dtd/MkEntityDialogs.h"

namespace {
MkEntityDialogs* g_installed = nullptr;
}  // namespace

std::unique_ptr<MkEntityDialogs::Dialog> MkEntityDialogs::NewDialog(std::int32_t, MkManager*,
                                                                    MkEntityListMgr*) {
  return nullptr;
}

MkEntityDialogs& MkEntityDialogs::Installed() {
  static MkEntityDialogs fallback;
  return g_installed ? *g_installed : fallback;
}

void MkEntityDialogs::Install(MkEntityDialogs* dialogs) {
  g_installed = dialogs;
}

void MkEntityDialogs::Remove(MkEntityDialogs* dialogs) {
  if (g_installed == dialogs) g_installed = nullptr;
}
