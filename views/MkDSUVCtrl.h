// The view controller of a data unit for one edit manager: made by the unit (by this class's
// registered name) as the unit's client of kind 19. Its sub-controls are the controllers of the
// unit's children in child order; it owns the start and end tag markers and the outline box that
// draw its unit, hosts the edit manager's chooser while the unit is current, lays its subtree out
// top-down (a column, a row, or a column with the foot last, as table styles say), shows and
// hides its subtree for collapse and expand, and turns clicks on its clumps into commands.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDataView.h"
#include "views/MkClumpHost.h"

class MkAdornMarker;
class MkChooserVCtrl;
class MkDataDSU;
class MkEddData;
class MkEditMgrVCtrl;
class MkHandle;
class MkStyle;
class MkVClump;

class MkDSUVCtrl : public MkVControl, public MkDataView, public MkClumpHost {
  VK_DECLARE_CLASS(MkDSUVCtrl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kUnit;
  // The layout modes a table style gives.
  static constexpr std::int16_t kModeColumn = 201;
  static constexpr std::int16_t kModeRow = 202;
  static constexpr std::int16_t kModeFootLast = 203;
  // The room a column must leave to put something beside a marker or a header.
  static constexpr std::int32_t kBesideRoom = 136;
  // The header height of a one-line element.
  static constexpr std::int32_t kLineHeight = 16;
  // Taken off the page area before it is divided into columns.
  static constexpr std::int32_t kPageMargin = 8;
  // The position in the content model of the child definition a foot-last layout moves last.
  static constexpr std::int32_t kFootPosition = 4;
  // The most characters of the first text an outline caption shows.
  static constexpr std::size_t kCaptionChars = 32;
  static constexpr std::int32_t kNoContentType = 777;

  MkDSUVCtrl();
  void Init() override;
  // The markers leave the container and go; the chooser is let go, not deleted.
  void Destroy() override;

  // Attached to the unit (kind 19) for the owner (the edit manager) and the key (the file
  // reference the view belongs to); the parent's state, then the views of the children.
  void SetUpView(const MkViewArgs& args) override;

  MkDataDSU* GetUnit() const;
  MkEditMgrVCtrl* GetEditManager() const;
  MkEddData* GetDefinition() const;

  // ---- commands ----
  using MkVControl::Machine;
  // The commands of the unit view; any other is dropped.
  void Machine(std::int32_t command) override;

  // ---- the controller tree ----
  // The sub-controls follow the unit's children: each child's controller at the child's place
  // (made, or taken from the parent it had), those of units that left go; then the text flows.
  virtual void BuildFromModel();
  void BuildSubViews() { BuildFromModel(); }
  // The child's controller for this edit manager and key, made when missing.
  virtual MkVControl* ControllerForChild(MkDataDSU* child);
  // At a 1-based position clamped to the list.
  virtual void InsertSubControlAt(std::int32_t position, MkVControl* control);
  virtual void GroupContentRuns();
  virtual void StandAloneContent();
  // The view StandAloneContent makes stand alone: the first child's text or reference view.
  MkVControl* StandAloneView();
  // Whether the views of the subtree were built from the unit's subtree as it is: no unit in
  // it had its children changed since. An item's view is built again in any case (its item
  // may have changed in place).
  virtual bool FollowsUnchanged(MkDataDSU* unit) const;

  // ---- the chooser ----
  virtual void AttachControl(MkVControl* control);
  virtual void DetachControl();
  MkVControl* GetAttachedControl() const { return m_attachedLife.IsGone() ? nullptr : m_attached; }
  virtual void PlaceChooser(MkChooserVCtrl* chooser);
  virtual void RemoveChooser(MkChooserVCtrl* chooser);

  // ---- states, markers, collapse ----
  bool SetState(std::int16_t state) override;
  virtual bool ReapplyState();
  virtual void CreateMarkers();
  virtual void EnsureMarkers();
  MkAdornMarker* GetStartMarker() const { return m_startMarker.get(); }
  MkAdornMarker* GetEndMarker() const { return m_endMarker.get(); }
  virtual void Collapse();
  virtual void Expand();
  void SetCollapsed(bool collapsed) { m_collapsed = collapsed; }
  // "*name*" and the first text's first characters, then "...": a new handle for the caller.
  virtual MkOwner<MkHandle> Describe();
  virtual void RefreshStartMarker();
  virtual void ReplaceEndMarker();
  // With a start marker: (1, whether it was shown already); else (0, 1).
  virtual std::pair<std::int32_t, std::int32_t> StartMarkerShown();

  // ---- layout ----
  // (count, mode) the nearest table-styled ancestor gives the path to the definition.
  virtual std::pair<std::int16_t, std::int16_t> LayoutPair(MkEddData* definition);
  virtual std::pair<std::int16_t, std::int16_t> OwnLayoutPair();
  virtual std::int32_t ColumnWidth(MkEddData* definition);
  virtual std::int32_t UnitColumnWidth();
  vsize PlaceItems(std::int32_t x, std::int32_t y) override { (void)x, (void)y; return {}; }
  vsize Layout(std::int32_t x, std::int32_t y) override;
  vsize LayoutHeader(std::int32_t x, std::int32_t y) override;
  vsize LayoutTrailer(std::int32_t x, std::int32_t y) override;
  virtual vsize LayoutColumn(std::int32_t x, std::int32_t y);
  virtual vsize LayoutRow(std::int32_t x, std::int32_t y, std::int32_t count);
  virtual vsize LayoutFootLast(std::int32_t x, std::int32_t y);
  // The sub-control the foot-last layout moves last (1-based), 0 when none.
  virtual std::int32_t FootIndex();
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  void AfterVisit() override;
  // The size laid out again at the subtree's place; a changed height asks for a relayout.
  virtual vsize RelayoutInPlace();
  // The shown clump of the subtree nearest the top; (-1, -1) when none.
  virtual vpoint TopOfShownItems();
  // The top of the clump that spans y, 0 when none.
  virtual std::int32_t FindTopAt(std::int32_t y);
  // The page-break search of a print run: FindTopAt of the position.
  std::int32_t ControlHookC(std::intptr_t first, std::intptr_t position, std::intptr_t state) override;
  // The size the last layout gave the subtree.
  vsize GetSize() override { return m_laid; }

  // ---- the layout a refresh of the changes keeps ----
  // While the edit manager lays out only what changed, a subtree whose last layout holds is
  // not laid out again: at the same place it answers its size, elsewhere it moves what it
  // placed. A change anywhere below a view makes the view and those above it lay out again.
  // Whether the last layout still holds.
  bool HoldsLayout() const { return m_holdsLayout; }
  // Something this view lays out changed: it and the views above it lay out again.
  void InvalidateLayout();
  // The moves the views above and in the subtree keep are made: what a question about the
  // places of the subtree's items needs first.
  void SettleMovesHere();
  // The same for every view of the subtree, which moved to another place in the tree.
  void InvalidateLayoutDeep();
  // Whether a subtree that placed nothing on the shown page may be passed over by the paging
  // pass of a refresh of the changes, once the pass is past the shown page.
  void VisitTree() override;
  // Sub-controls that come and go lay the view out again.
  void InsertSubControl(std::int32_t position, MkVControl* control) override;
  void AppendSubControl(MkVControl* control) override;
  void RemoveSubControl(MkVControl* control) override;

  // ---- what the unit and its definition answer ----
  virtual std::int32_t GetContentType();
  virtual std::int32_t GetDefinitionElementId();
  virtual std::int32_t GetNamedElementId();
  // The style the element-definition manager gives the unit's definition (with the flag, that
  // of the nearest named definition).
  virtual MkStyle* StyleFor(bool useNamed);
  // Its id, 777 without a style: the key a style change is compared with.
  virtual std::int32_t StyleIdFor(bool useNamed);
  // The built-in element kind the definition's content type falls under (100 to 105), 9999
  // without one.
  virtual std::int32_t ElementKindId();
  // Content type 1, 2, 3, 5, 8 or 10.
  bool AcceptsText();

  // The four searches look below units that accept text; the item controllers answer.
  virtual MkVControl* FindReferenceView(std::int32_t flag);
  virtual MkVControl* FindPictureView(std::int32_t flag);
  virtual MkVControl* FindView30(std::int32_t flag);
  virtual MkVControl* FindTextView(std::int32_t flag);

  // (command, value) to every sub-control below, depth first.
  virtual void BroadcastStyleChange(std::int32_t command, std::int16_t value);
  virtual void StyleChanged(std::int32_t command, std::int16_t value) {
    (void)command;
    (void)value;
  }
  // The control that takes the caret in the unit's text, and the one an empty text offers; none
  // while the texts are shown read-only.
  virtual MkVControl* EditControlFor(std::int32_t flag) {
    (void)flag;
    return nullptr;
  }
  virtual MkVControl* EmptyTextControl(std::int32_t flag) {
    (void)flag;
    return nullptr;
  }

  // ---- what the clumps ask ----
  std::int32_t ViewStatus() const override;
  std::int32_t GetLayoutLimit() const override;
  std::int32_t OfferedWidth() const override;
  std::int32_t PageAreaHeight() const override;
  bool ShowsTags() const override;
  bool ShowsEmpties() const override;
  bool IsCollapsed() const override { return m_collapsed; }
  MkEditMgrVCtrl* HostEditManager() const override { return GetEditManager(); }

 protected:
  void SetLaidSize(vsize size) { m_laid = size; }
  // The clumps this controller draws its unit with besides the markers (the outline box).
  MkVClump* ClumpAt(std::int32_t position) const;
  MkVClump* OutlineBox() const;
  // The cell layout the unit's own style gives the path to the definition; mode kMkUnset when
  // the style is no table style.
  virtual std::pair<std::int16_t, std::int16_t> OwnCellLayout(MkEddData* definition);
  // Closes a run: more than one member joins led by its first text view; the views before that
  // one, or a run of one, stand alone. The run is emptied.
  virtual void FlushRun(std::vector<MkVControl*>& run);
  // Leads the run (its first member leads), as the text flows will join it.
  virtual void JoinRun(const std::vector<MkVControl*>& run);
  // Whether the edit manager lays out only what changed: a view that holds its layout keeps it.
  bool LaysOutChangesOnly() const;
  // The size and place the layout at (x, y) gave the subtree, and whether it holds: every
  // sub-control holds its own and the view's own items take no size that changes untold.
  void KeepLayout(std::int32_t x, std::int32_t y, vsize size, bool holds);
  // Whether the view's own items may change their size untold (the chooser's).
  virtual bool OwnLayoutVaries() const { return GetAttachedControl() != nullptr; }
  // Moves what the last layout placed by (dx, dy), as a layout at the moved place would; only
  // for a subtree whose layout holds. The move is kept and made when the items are next
  // visited, laid out or asked for their places: a subtree past the shown page never is.
  void MoveLaidOut(std::int32_t dx, std::int32_t dy);
  // The view's own items (those it places itself, not its sub-controls') move by (dx, dy).
  virtual void MoveOwnItems(std::int32_t dx, std::int32_t dy);
  // The kept move is made: the own items move, and the sub-controls take it over.
  void SettleMoves();

  // The cached layout answers at (x, y) when it holds there or can be moved there.
  bool ReuseLayout(std::int32_t x, std::int32_t y);
  // Whether the sub-control holds its layout.
  static bool SubHoldsLayout(MkVControl* sub);

 private:
  // A sub-control whose unit is no longer a child of this unit.
  bool IsStale(MkVControl* control) const;
  void DropSubControl(MkVControl* control);

  MkVControl* m_attached = nullptr;  // the edit manager's chooser while the unit is current
  MkLifeWatch m_attachedLife;
  bool m_collapsed = false;
  std::unique_ptr<MkAdornMarker> m_startMarker;
  std::unique_ptr<MkAdornMarker> m_endMarker;
  vsize m_laid;
  // The unit's column width while its layout runs, else -1: each of its texts and markers asks
  // for it, some more than once, and working it out walks the ancestors for their cells.
  std::int32_t m_layoutColumn = -1;
  vpoint m_laidAt;
  vpoint m_pendingMove;
  bool m_holdsLayout = false;
  // Whether an item of the subtree holds a rectangle of the shown page since its last visit; a
  // new view may hold one from before it was a view, as far as it knows.
  bool m_showsOnPage = true;
  // Whether the subtree's last visit placed any item at all.
  bool m_placesItems = true;
  // The content view the last build made stand alone.
  MkVControl* m_alone = nullptr;
  MkLifeWatch m_aloneLife;
  // The unit's subtree stamp when the views were last built from it.
  static constexpr std::uint64_t kNoStampSeen = ~std::uint64_t{0};
  std::uint64_t m_seenStamp = kNoStampSeen;
};
