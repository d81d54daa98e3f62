/*
 * Keeps the one installed maker of catalog dialogs, with a fallback whose dialogs are all null.
 * Install and Remove only move a borrowed pointer, so neither deletes an implementation.
 */
#include "dtd/MkCatalogDialogs.h"

namespace {
MkCatalogDialogs* g_installedCatalogDialogs = nullptr;
}  // namespace

std::unique_ptr<MkCatalogDialogs::RefDialog> MkCatalogDialogs::NewRefDialog(MkPubCatMgr*) {
  return nullptr;
}

std::unique_ptr<MkCatalogDialogs::NotationDialog> MkCatalogDialogs::NewNotationDialog(MkPubNotationMgr*) {
  return nullptr;
}

MkCatalogDialogs& MkCatalogDialogs::Installed() {
  // Made on the first call and kept until the program ends, so the reference stays valid.
  static MkCatalogDialogs fallback;
  return g_installedCatalogDialogs ? *g_installedCatalogDialogs : fallback;
}

void MkCatalogDialogs::Install(MkCatalogDialogs* dialogs) {
  g_installedCatalogDialogs = dialogs;
}

void MkCatalogDialogs::Remove(MkCatalogDialogs* dialogs) {
  if (g_installedCatalogDialogs == dialogs) g_installedCatalogDialogs = nullptr;
}
