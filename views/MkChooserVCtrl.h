// The element chooser: the control that takes the caret when the current unit has no item to
// type in. Here at its least: it follows the definition it is given and the unit view it is
// placed in; on taking the focus it becomes the application's command target and tells its edit
// manager (1924), which puts the current unit's element lists into the menus. The kit's Undo and
// Paste it offers to the edit manager, having no text of its own; the edit manager's commands go
// to it, any other to the document controller. Its own lists and items come with the editing views.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "views/MkEditControl.h"

class MkEddData;

class MkChooserVCtrl : public MkVControl, public MkEditControl {
  VK_DECLARE_CLASS(MkChooserVCtrl)
 public:
  static constexpr std::int32_t kKind = 18;

  MkChooserVCtrl() = default;
  MkChooserVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container, MkVControl* parent);
  void Init() override;
  // Stops being the command target.
  void Destroy() override;

  // 1901: takes the caret; 1102: nothing yet; the edit manager's to it; any other to the
  // document controller.
  void Machine(std::int32_t command) override;
  // The kit's text commands (the application hands them with their context).
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  void SetEditManager(MkEditMgrVCtrl* manager) override { m_editor = manager; }
  MkEditMgrVCtrl* GetEditManager() const { return m_editor; }
  MkDataDSU* OwnerModel() const override;

  // The lists follow the definition; none detaches the chooser from the view it was placed in.
  virtual void SetDefinition(MkEddData* definition);
  virtual void RefreshLists() {}
  // The unit view that shows the chooser, and the letting go of it.
  virtual void PlaceIn(MkVControl* view);
  virtual void LeaveView();

  MkEddData* GetDefinition() const { return m_definition; }
  MkVControl* GetView() const { return m_viewLife.IsGone() ? nullptr : m_view; }

 private:
  MkEditMgrVCtrl* m_editor = nullptr;
  MkEddData* m_definition = nullptr;
  MkVControl* m_view = nullptr;  // a view of the edit manager's, which its unit may end first
  MkLifeWatch m_viewLife;
};
