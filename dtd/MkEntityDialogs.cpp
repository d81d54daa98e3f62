#include "dtd/MkEntityDialogs.h"

namespace {
MkEntityDialogs* g_installedEntityDialogs = nullptr;
}  // namespace

std::unique_ptr<MkEntityDialogs::Dialog> MkEntityDialogs::NewDialog(std::int32_t, MkManager*,
                                                                    MkEntityListMgr*) {
  return nullptr;
}

MkEntityDialogs& MkEntityDialogs::Installed() {
  static MkEntityDialogs fallback;
  return g_installedEntityDialogs ? *g_installedEntityDialogs : fallback;
}

void MkEntityDialogs::Install(MkEntityDialogs* dialogs) {
  g_installedEntityDialogs = dialogs;
}

void MkEntityDialogs::Remove(MkEntityDialogs* dialogs) {
  if (g_installedEntityDialogs == dialogs) g_installedEntityDialogs = nullptr;
}
