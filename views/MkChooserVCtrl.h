// The element chooser: the edit manager's marker of the current unit and the place where the
// keyboard and the structural commands enter. Attached to the current unit's view, it shows
// "name >" and its key receiver in the unit's header and "< name" in its trailer; it takes the
// caret when the current unit has no item to type in, becomes the application's command target,
// and tells its edit manager (1924), which puts the current unit's element lists into the menus.
// The kit's Undo and Paste it offers to the edit manager, having no text of its own; the edit
// manager's commands go to it, any other to the document controller.
#pragma once

#include <cstdint>

#include "views/MkClumpHost.h"
#include "views/MkEditGenVCtrl.h"

class MkEddData;
class MkMarker;
class MkUserTalker;

class MkChooserVCtrl : public MkEditGenVCtrl, public MkClumpHost {
  VK_DECLARE_CLASS(MkChooserVCtrl)
 public:
  static constexpr std::int32_t kKind = 18;

  MkChooserVCtrl() = default;
  MkChooserVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container, MkVControl* parent);
  void Init() override;
  // Stops being the command target.
  void Destroy() override;

  // 1901: takes the caret; 1102: the key receiver takes the focus; 1103: brought into view;
  // 1949 and 1950: printing begins and ends; the edit manager's to it; any other the base's
  // way (Cut, Copy and Clear act on the current unit).
  void Machine(std::int32_t command) override;
  // The kit's Undo and Paste are offered to the edit manager, as a text offers them; Select
  // All has no text to act on; any other the base's way.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  MkDataDSU* OwnerModel() const override;

  // The markers and the key receiver, each made when missing.
  virtual void MakeClumps();
  // The clumps follow the definition; none hides them and detaches the chooser from its view.
  virtual void SetDefinition(MkEddData* definition);
  // The names it shows again, after the element-definition manager switched its aliases.
  virtual void RefreshLists();
  virtual void RefreshMarkers();
  // The unit view that shows the chooser, and the letting go of it.
  virtual void PlaceIn(MkVControl* view);
  virtual void LeaveView();

  // "name >" and the key receiver beside it; "< name".
  vsize LayoutHeader(std::int32_t x, std::int32_t y) override;
  vsize LayoutTrailer(std::int32_t x, std::int32_t y) override;
  void ApplyHook(std::int32_t height) override;
  void BeforeVisit() override;
  void AfterVisit() override;
  // The host's start marker brought into view, else the key receiver; whether it was shown.
  virtual std::int32_t BringIntoView();
  // The host's start marker, else the key receiver, when it is off the shown page.
  std::int32_t OffPageTop() const override;

  // The key of the view it is placed in (the file reference that view belongs to), else its own.
  std::intptr_t GetKey() const override;

  MkEddData* GetDefinition() const { return m_definition; }
  MkVControl* GetView() const { return m_viewLife.IsGone() ? nullptr : m_view; }
  MkMarker* GetOpeningMarker() const;
  MkMarker* GetClosingMarker() const;
  MkUserTalker* GetTalker() const;

  // What the clumps ask.
  std::int32_t ViewStatus() const override;
  std::int32_t GetLayoutLimit() const override;
  std::int32_t OfferedWidth() const override;
  std::int32_t IsPrinting() const override { return m_printing; }
  bool ShowsAliases() const override;

 private:
  MkEddData* m_definition = nullptr;
  MkVControl* m_view = nullptr;  // a view of the edit manager's, which its unit may end first
  MkLifeWatch m_viewLife;
  std::int32_t m_printing = 0;
};
