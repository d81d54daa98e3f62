// The view control of a picture: it shows its data's image through one indicator holder (item
// 121) and hands that item its layout, placement, page break and state. It can hold the caret
// like a text, but takes no typing; the edit commands act on its unit.
#pragma once

#include <cstdint>

#include "foundation/ports/MkDataView.h"
#include "views/MkClumpHost.h"
#include "views/MkEditGenVCtrl.h"

class MkAdornClumpSIHolder;
class MkGIFData;

class MkGIFVCtrl : public MkEditGenVCtrl, public MkDataView, public MkClumpHost {
  VK_DECLARE_CLASS(MkGIFVCtrl)
 public:
  static constexpr std::int32_t kKind = 43;

  MkGIFVCtrl() = default;
  // With a picture the item is made at once; the control is shown.
  MkGIFVCtrl(std::intptr_t id, std::intptr_t argument, MkGIFData* data, vcontainer* container, MkVControl* parent);
  void Init() override;
  // The item list takes the picture item with it.
  void Destroy() override;

  void SetUpView(const MkViewArgs& args) override;

  MkGIFData* GetPicture() const;
  MkAdornClumpSIHolder* GetPictureItem() const { return m_item; }

  using MkEditGenVCtrl::Machine;
  // A press on the picture (1913), 1937 and the notices a view has no use for do nothing; the
  // kit's edit commands and the new-element list act on the unit; the rest go to the document.
  void Machine(std::int32_t command) override;
  // Makes the picture item once.
  void CreateItems() override;
  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  vsize Layout(std::int32_t x, std::int32_t y) override { return PlaceItems(x, y); }
  // The page-break search of a print run: the top of the picture when the page that begins at
  // `position` ends inside it, else 0.
  std::int32_t ControlHookC(std::intptr_t first, std::intptr_t position, std::intptr_t state) override;
  void ApplyHook(std::int32_t height) override;
  void VisitHook() override;
  // The state goes to every item; answers 1.
  bool SetState(std::int16_t state) override;

  // ---- as the edit manager's focus control ----
  MkDataDSU* OwnerModel() const override;

  // ---- what its picture item asks: its owner's answers ----
  std::int32_t ViewStatus() const override;
  std::int32_t GetLayoutLimit() const override;
  std::int32_t OfferedWidth() const override;
  std::int32_t PageAreaHeight() const override;
  // A picture is content, as a text is.
  bool HasText() const override { return true; }
  MkEditMgrVCtrl* HostEditManager() const override { return GetEditManager(); }

 private:
  const MkClumpHost* OwnerHost() const;

  MkAdornClumpSIHolder* m_item = nullptr;  // in the item list
};
