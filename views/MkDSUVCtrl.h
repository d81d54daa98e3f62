// The view controller of a data unit for one edit manager: made by the unit (by this class's
// registered name) as the unit's client of kind 19, with the unit views of its children as its
// sub-controls. Here at its least: it builds the views of the subtree, passes style changes
// down, holds the element chooser while its unit is current, and shows no items yet, so it
// offers no control for the caret.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"

class MkChooserVCtrl;
class MkDataDSU;

class MkDSUVCtrl : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkDSUVCtrl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kUnit;

  MkDSUVCtrl() = default;

  // Attached to the unit (kind 19) for the owner (the edit manager) and the key (the file
  // reference the view belongs to); the views of the children follow.
  void SetUpView(const MkViewArgs& args) override;

  MkDataDSU* GetUnit() const;
  // The views of the unit's children for the same owner and key, made where missing, then
  // theirs; a child view already made stays where it is.
  virtual void BuildSubViews();
  // (command, value) to every sub-control's view below, depth first.
  virtual void BroadcastStyleChange(std::int32_t command, std::int16_t value);
  // What a style change does to this view; nothing until the views show items.
  virtual void StyleChanged(std::int32_t command, std::int16_t value) {
    (void)command;
    (void)value;
  }
  // The control that takes the caret in the unit's text, and the one an empty text offers; none
  // while the view shows no items.
  virtual MkVControl* EditControlFor(std::int32_t flag) {
    (void)flag;
    return nullptr;
  }
  virtual MkVControl* EmptyTextControl(std::int32_t flag) {
    (void)flag;
    return nullptr;
  }
  virtual void PlaceChooser(MkChooserVCtrl* chooser);
  virtual void RemoveChooser(MkChooserVCtrl* chooser);
};
