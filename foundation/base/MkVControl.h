// Base of every controller, view control and parse object: its model (which
// it is registered with as a client), its place in the layout tree of
// controls, the controls it made, and the kit items it shows in a container.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vrect.h"

class MkItem;
class MkSharedData;
class vcontainer;
class vdialogItem;

class MkVControl : public MkManager {
  VK_DECLARE_CLASS(MkVControl)
 public:
  // An owner ends a control with the controls it owns.
  using MkLifeEnd = MkEnd::DeleteSelf;
  static constexpr std::int32_t kStatusLive = 5003;
  static constexpr std::int16_t kStateShown = 4;

  MkVControl() = default;
  // Each of these initialises the object and then attaches it (see Attach);
  // a subclass gives its own fields member initialisers.
  MkVControl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
             MkVControl* parent, MkVControl* owner, std::int32_t kind);
  MkVControl(MkSharedData* model, std::int32_t kind);
  MkVControl(MkSharedData* model, MkVControl* parent, std::int32_t kind);

  void Init() override;
  // Deletes the sub-controls (last first) and the kit items, leaves the
  // model, the parent control and the owner; owned controls that are not
  // sub-controls stay alive and forget this owner.
  void Destroy() override;
  void OnDelete() override {}

  // Identity (id, container), parent, owner and key; the lists are cleared;
  // registers with the model under `kind` when there is one. Neither the
  // owner's owned list nor the parent's sub-controls are touched: the owner
  // calls AddOwned and the parent AppendSubControl.
  void Attach(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
              MkVControl* parent, MkVControl* owner, std::int32_t kind);

  virtual void AddOwned(std::int32_t kind, MkVControl* control);
  virtual void InsertOwned(std::int32_t position, std::int32_t kind, MkVControl* control);
  // Positions 1..count + 1; any other position inserts nothing.
  virtual void InsertSubControl(std::int32_t position, MkVControl* control);
  virtual void AppendSubControl(MkVControl* control);
  // The entry (number, kit item) passes to this control with its item.
  virtual void AppendItemEntry(MkOwner<MkItem> entry);
  // The item passes to this control.
  virtual void AddItem(std::int32_t number, MkOwner<vdialogItem> item);
  virtual void ControlHookA(std::intptr_t word) { (void)word; }
  virtual void ControlHookB() {}
  // The model is going away: leave parent and owner, then delete this.
  virtual void ModelDeleted(MkSharedData* model);
  // The model is going away without deleting its clients (a tree deletion):
  // only forget it, so the control never reaches freed memory.
  void ModelGone(MkSharedData* model) {
    if (m_model == model) m_model = nullptr;
  }
  // Moves each kit item whose origin is not (x, y) there, keeping its size;
  // the items take no room in the stack: answers (0, 0).
  virtual vsize PlaceItems(std::int32_t x, std::int32_t y);
  virtual void Relayout();
  virtual std::int32_t ControlHookC(std::intptr_t first, std::intptr_t second, std::intptr_t third);
  virtual void CreateItems() {}
  // Makes the kit items on the first Build only, then builds the sub-controls.
  virtual void Build();
  // A sub-control for each child of the model (a data node) that has a view.
  virtual void BuildChildViews(std::intptr_t argument);
  virtual MkIList* GetItems() const { return m_items.get(); }
  virtual std::int32_t OwnedCount() const;
  // The owned control at the 1-based position (in the order they were added); null outside.
  MkVControl* OwnedAt(std::int32_t position) const;
  virtual MkListExt* GetSubControls() const { return m_subControls.get(); }
  virtual std::int32_t SubControlCount() const;
  // The widest sub-control and the sum of their heights.
  virtual vsize SubControlsSize();
  virtual std::intptr_t GetKey() const { return m_key; }
  virtual std::pair<std::int16_t, std::int16_t> DefaultLimits2(std::intptr_t word);
  virtual std::pair<std::int16_t, std::int16_t> DefaultLimits();
  // Passed up while live; the top control's subclass does the layout.
  virtual void RequestLayout();
  virtual MkVControl* GetOwner() const { return m_owner; }
  virtual MkVControl* GetParentControl() const { return m_parent; }
  virtual std::int32_t ControlQuery() { return 0; }
  virtual std::intptr_t GetExtraWord() const { return m_extra; }
  virtual MkSharedData* GetModel() const { return m_model; }
  virtual std::int16_t GetState() const { return m_state; }
  // The kit items stacked, and the sub-controls below them.
  virtual vsize GetSize();
  virtual MkVControl* SubControlAt(std::int32_t position) const;
  virtual vcontainer* GetContainer() const;
  virtual vdialogItem* ItemForNumber(std::int32_t number) const;
  virtual vdialogItem* ItemAt(std::int32_t position) const;
  virtual std::int32_t ItemCount() const;
  virtual std::int32_t PositionOfItemNumber(std::int32_t number) const;
  virtual bool IsInActiveWindow() const;
  virtual bool HasKey(std::intptr_t key) const { return key == m_key; }
  // To every owned control, first to last; the count is taken once, so
  // controls that leave meanwhile are skipped.
  virtual void MachineToOwned(std::int32_t command);
  virtual void DeleteTree(bool withItems);
  // Header items, then the sub-controls stacked downwards from y, then the
  // trailer; answers the widest width and the summed height.
  virtual vsize Layout(std::int32_t x, std::int32_t y);
  // depth -1: every level; 1: here only; 2 and more: depth - 1 further down.
  virtual void BuildChildViewsToDepth(std::intptr_t argument, std::int32_t depth);
  virtual void MachineToTree(std::int32_t command);
  virtual void ApplyToTree(std::int32_t argument);
  virtual void VisitTree();
  virtual void ReapplyStateTree();
  virtual void SetStateTree(std::int16_t state);
  virtual void DetachFromOwner();
  virtual void DetachFromParentControl();
  virtual vsize LayoutTrailer(std::int32_t x, std::int32_t y);
  virtual vsize LayoutHeader(std::int32_t x, std::int32_t y);
  // The owned controls first (each by its DeleteSelf), then this control
  // leaves its parent and owner and deletes itself.
  virtual void DeleteSelf();
  virtual void DeleteItems();
  // The entry goes; the control stays.
  virtual void RemoveOwned(MkVControl* control);
  virtual void RemoveSubControl(MkVControl* control);
  // Takes the item out of the list and the container without deleting it.
  virtual bool RemoveItem(vdialogItem* item);
  virtual void RemoveOwnedAlt(MkVControl* control);
  virtual void ApplyHook(std::int32_t argument) { (void)argument; }
  virtual void VisitHook() {}
  virtual void BeforeVisit();
  virtual void AfterVisit() {}
  virtual void SetStatus(std::int32_t status) { m_status = status; }
  virtual void SetOwner(MkVControl* owner) { m_owner = owner; }
  virtual void SetParentControl(MkVControl* parent) { m_parent = parent; }
  virtual bool SetState(std::int16_t state);
  // The item passes to this control.
  virtual void PrependItem(std::int32_t number, MkOwner<vdialogItem> item);

  std::int32_t GetStatus() const { return m_status; }

 protected:
  std::intptr_t m_extra = 0;

 private:
  MkListExt* SubControlList();
  MkIList* OwnedList();
  MkIList* ItemList();

  MkVControl* m_owner = nullptr;
  MkVControl* m_parent = nullptr;
  MkOwner<MkListExt, MkEnd::WithObjects> m_subControls;  // with the controls
  MkOwner<MkIList> m_owned;  // its entries only: the controls end by their DeleteSelf
  MkOwner<MkIList> m_items;  // emptied by DeleteItems, which ends the items
  MkSharedData* m_model = nullptr;
  std::int16_t m_state = kStateShown;
  std::intptr_t m_key = 0;
  std::int32_t m_status = kStatusLive;
};
