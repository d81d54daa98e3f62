// The entity dialogs and the entity name dialog the model's managers make, installed by the
// application for its life.
#pragma once

#include <cstdint>
#include <memory>

#include "dtd/MkEntityDialogs.h"
#include "dtd/MkEntityNameQueries.h"

class MkGUIEntityDialogs : public MkEntityDialogs, public MkEntityNameQueries {
 public:
  // The dialog of the type, opened for the document; null for another type.
  std::unique_ptr<MkEntityDialogs::Dialog> NewDialog(std::int32_t type, MkManager* document, MkEntityListMgr* manager) override;
  MkEntityNameQueries::Dialog* NewNameDialog(const MkHandle* name, const MkHandle* text, std::int32_t type) override;
};
