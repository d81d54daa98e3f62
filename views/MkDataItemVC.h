// The view controller of a leaf unit of the document tree: it shows its item through one content
// view (a text, reference or picture view made for the item's data) or, for an item without
// data to show (the mark of an EMPTY element, an unsupported file), through one special
// indicator. What depends on the surrounding element it asks of its parent controller.
#pragma once

#include <cstdint>

#include "views/MkDSUVCtrl.h"

class MkAdornClumpSIHolder;
class MkDataItem;

class MkDataItemVC : public MkDSUVCtrl {
  VK_DECLARE_CLASS(MkDataItemVC)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kUnit;
  // The control kinds of content views.
  static constexpr std::int32_t kViewNone = 0;
  static constexpr std::int32_t kViewText = 11;
  static constexpr std::int32_t kViewFileRef = 17;
  static constexpr std::int32_t kView30 = 30;
  static constexpr std::int32_t kViewCompound = 31;
  static constexpr std::int32_t kViewShorthand = 32;
  static constexpr std::int32_t kViewReference39 = 39;
  static constexpr std::int32_t kViewPicture = 43;
  static constexpr std::int32_t kViewNotBuilt = 777;

  MkDataItemVC() = default;
  MkDataItemVC(std::intptr_t id, std::intptr_t key, MkDataItem* item, vcontainer* container,
               MkVControl* parent, MkVControl* owner);
  void Init() override;
  // The indicator goes; the content view goes with this controller, whose edit manager it
  // was made for.
  void Destroy() override;

  void SetUpView(const MkViewArgs& args) override;

  MkDataItem* GetItem() const;
  MkVControl* GetContentView() const { return View(); }
  std::int32_t GetContentViewKind() const { return m_viewKind; }
  // The indicator the item shows, or null.
  MkAdornClumpSIHolder* GetIndicator() const;

  using MkVControl::Machine;
  void Machine(std::int32_t command) override;

  // The content view or the indicator for the item's code.
  virtual void BuildContentView();
  void BuildFromModel() override { BuildContentView(); }
  // An item may change in place (a marker switched): its view is always looked at again.
  bool FollowsUnchanged(MkDataDSU*) const override { return false; }
  void SetContentView(std::int32_t kind, MkVControl* view);
  void RemoveOwned(MkVControl* control) override;

  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  // Kept while its text view holds its layout, or while it shows an indicator.
  vsize Layout(std::int32_t x, std::int32_t y) override;
  void MoveOwnItems(std::int32_t dx, std::int32_t dy) override;
  vsize LayoutHeader(std::int32_t, std::int32_t) override { return {}; }
  vsize LayoutTrailer(std::int32_t, std::int32_t) override { return {}; }
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  void AfterVisit() override {}
  bool SetState(std::int16_t state) override;
  bool ReapplyState() override;
  void EnsureMarkers() override {}
  vpoint TopOfShownItems() override;
  std::int32_t FindTopAt(std::int32_t y) override;

  // The parent controller's answers.
  std::int32_t UnitColumnWidth() override;
  std::int32_t GetContentType() override;
  std::int32_t GetDefinitionElementId() override;
  std::int32_t GetNamedElementId() override;
  MkStyle* StyleFor(bool useNamed) override;
  std::int32_t ElementKindId() override;
  bool ShowsEmpties() const override;

  MkVControl* FindReferenceView(std::int32_t flag) override;
  MkVControl* FindPictureView(std::int32_t flag) override;
  MkVControl* FindView30(std::int32_t flag) override;
  MkVControl* FindTextView(std::int32_t flag) override;
  void BroadcastStyleChange(std::int32_t command, std::int16_t value) override;
  // The content view takes the caret when it is an edit control (a text).
  MkVControl* EditControlFor(std::int32_t flag) override;

 private:
  MkDSUVCtrl* ParentView() const;
  // The view itself, or with the flag the leader of its flow.
  MkVControl* AnswerView(std::int32_t flag) const;
  void SwapIndicator(std::int32_t drop, std::int32_t keep);
  // Whether what the content view or the indicator placed keeps its size until it says so.
  bool ContentHoldsLayout() const;

  MkVControl* View() const { return m_viewLife.IsGone() ? nullptr : m_view; }
  static std::int32_t ViewKindForCode(std::int32_t code, MkVControl* view);

  // Owned, made for this controller, but a shorthand reference's, which is the edit manager's.
  MkVControl* m_view = nullptr;
  MkLifeWatch m_viewLife;
  std::int32_t m_viewKind = kViewNotBuilt;
};
