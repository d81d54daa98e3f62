#include "dtd/MkCatalogDialogs.h"

namespace {
MkCatalogDialogs* g_installed = nullptr;
}  // namespace

std::unique_ptr<MkCatalogDialogs::RefDialog> MkCatalogDialogs::NewRefDialog(MkPubCatMgr*) {
  return nullptr;
}

std::unique_ptr<MkCatalogDialogs::NotationDialog> MkCatalogDialogs::NewNotationDialog(MkPubNotationMgr*) {
  return nullptr;
}

MkCatalogDialogs& MkCatalogDialogs::Installed() {
  static MkCatalogDialogs fallback;
  return g_installed ? *g_installed : fallback;
}

void MkCatalogDialogs::Install(MkCatalogDialogs* dialogs) {
  g_installed = dialogs;
}

void MkCatalogDialogs::Remove(MkCatalogDialogs* dialogs) {
  if (g_installed == dialogs) g_installed = nullptr;
}
