// The catalog and notation dialogs the model's managers make, installed by the application for
// its life.
#pragma once

#include "dtd/MkCatalogDialogs.h"

class MkGUICatalogDialogs : public MkCatalogDialogs {
 public:
  std::unique_ptr<RefDialog> NewRefDialog(MkPubCatMgr* manager) override;
  std::unique_ptr<NotationDialog> NewNotationDialog(MkPubNotationMgr* manager) override;
};
