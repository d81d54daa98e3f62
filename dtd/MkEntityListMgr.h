// The document's entity list manager, reached through the document controller: it resolves the
// entities that the document's references name. So far only the text lookup that references
// make; the document's entity sets, dialogs and the rest come with their own work.
#pragma once

#include <cstdint>

#include "foundation/MkManager.h"

class MkHandle;

class MkEntityListMgr : public MkManager {
  VK_DECLARE_CLASS(MkEntityListMgr)
 public:
  static constexpr const char* kLostStringText = "MkEntityListMgr::GetEntText - i lost hold of the string";
  // The message shown when no entity is found: entry 33 of the dialog texts.
  static constexpr std::int32_t kNoEntityMessage = 33;

  MkEntityListMgr() = default;

  // The text of the entity named (its own text handle, not a copy). When no entity is found
  // the user is told and the failure raised. Until the manager holds the document's entity
  // sets no entity is found.
  virtual MkHandle* GetEntText(const MkHandle* name, std::int32_t kind);
};
