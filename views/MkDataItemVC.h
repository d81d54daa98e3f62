// The view controller of a leaf unit of the document tree (a unit view), which will show its item
// through one content view or a special indicator. So far it registers with its item (kind 19) for the edit
// manager it is made for and goes with the item.
#pragma once

#include <cstdint>

#include "views/MkDSUVCtrl.h"

class MkDataItem;

// Made by the item's CreateViewController through the class registry; the owner is the edit
// manager, which the item finds the view again by (with the key).
class MkDataItemVC : public MkDSUVCtrl {
  VK_DECLARE_CLASS(MkDataItemVC)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kUnit;

  MkDataItemVC() = default;
  MkDataItemVC(std::intptr_t id, std::intptr_t key, MkDataItem* item, vcontainer* container,
               MkVControl* parent, MkVControl* owner);

  void SetUpView(const MkViewArgs& args) override;

  MkDataItem* GetItem() const;
};
