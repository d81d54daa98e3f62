// One attribute of the current unit in the attribute window: its name and its value, which the
// user edits. Return or Tab in the value sets it on the instance (as a value the user set) and
// tells the attribute manager, which moves on to the next view.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "kit/gui/vtextitem.h"
#include "views/MkAttStatic.h"

class MkAttInst;
class MkAttributeMgr;

class MkAttInstVC : public MkVControl {
  VK_DECLARE_CLASS(MkAttInstVC)
 public:
  static constexpr std::int32_t kKind = 35;
  static constexpr std::int32_t kValueWidth = 160;
  static constexpr std::int32_t kGap = 4;

  MkAttInstVC() = default;
  void Init() override;
  // Takes the items out of the container.
  void Destroy() override;

  // The view of the instance for the document, its items in the container; the manager owns
  // it. A client of the instance, so it goes when the instance does.
  void Setup(MkManager* document, MkAttInst* instance, vcontainer* container, MkAttributeMgr* manager);
  // The name and the value side by side, `y` down from the top of the rows; answers their size.
  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  // The height of all the rows: the items move to where the container, which counts up from
  // the bottom, shows them at their place from the top.
  void ApplyHook(std::int32_t height) override;
  using MkVControl::Machine;
  // 1472 gives the value the focus.
  void Machine(std::int32_t command) override;
  // The value typed goes to the instance, and the manager is told.
  virtual void AcceptValue();

  // The model; null once the instance was deleted under the view.
  MkAttInst* GetInstance() const;
  vtextitem* GetValueItem() const;
  MkAttStatic* GetNameItem() const { return m_name.get(); }

 private:
  vrect m_place;                        // top-down, from the last PlaceItems
  MkAttributeMgr* m_manager = nullptr;  // not owned: it owns this view
  MkOwner<MkAttStatic> m_name;
  MkOwner<vtextitem> m_value;
};
