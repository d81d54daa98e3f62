// The readable names of grammar clauses, by clause id, for messages.
#pragma once

#include <cstdint>

#include "foundation/base/MkSharedData.h"

class MkHandle;

// Not persistent: answers the shared-data class id and stores nothing.
class MkProductionNames : public MkSharedData {
  VK_DECLARE_CLASS(MkProductionNames)
 public:
  MkProductionNames() = default;
  // Made by the document syntax, with itself as owner.
  explicit MkProductionNames(MkSharedData* owner);

  // A new handle (the caller owns it) with the name of the clause: productions and terminals
  // (1-309, 311-499), delimiter roles (501-599), reserved names (601-699), keywords (701-799)
  // and XML keywords (801 up) from their lists; an empty text for an id no range covers.
  virtual MkHandle* GetName(std::int16_t clauseId);
};
