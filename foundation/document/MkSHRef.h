// The reference to an internal (shorthand) entity inside document text: the data of an item of
// code 96. It stores exactly what MkRef stores and builds its own view in the editing view.
#pragma once

#include <cstdint>

#include "foundation/document/MkRef.h"

class MkSHRef : public MkRef {
  VK_DECLARE_CLASS(MkSHRef)
 public:
  // For the factory, which then runs Init.
  MkSHRef() = default;
  // Init included. The name is shared, not taken over.
  MkSHRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key);

  std::int16_t GetClassId() const override;
  // A new MkSHRef sharing the name.
  MkRef* CopyRef() override;

  // A reference view control (MkSHRefVCtl) made for the edit manager, when the views are there.
  virtual MkVControl* CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                    MkVControl* parent, MkVControl* editManager);
};
