#include "app/MkGUICatalogDialogs.h"

#include "app/MkPubNotationDialog.h"
#include "app/MkPubRefDialog.h"

std::unique_ptr<MkCatalogDialogs::RefDialog> MkGUICatalogDialogs::NewRefDialog(MkPubCatMgr* manager) {
  auto dialog = std::make_unique<MkPubRefDialog>();
  dialog->Init();
  dialog->Setup(manager);
  return dialog;
}

std::unique_ptr<MkCatalogDialogs::NotationDialog> MkGUICatalogDialogs::NewNotationDialog(MkPubNotationMgr* manager) {
  auto dialog = std::make_unique<MkPubNotationDialog>();
  dialog->Init();
  dialog->Setup(manager);
  return dialog;
}
