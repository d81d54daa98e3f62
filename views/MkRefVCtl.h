// The base of the view controls of references in the editing view: it turns the Edit menu's
// commands into the edit manager's reference commands, tells the reference's other views when
// the reference is being removed, and keeps whether the reference shows what it refers to.
#pragma once

#include <cstdint>

#include "foundation/base/MkLifeToken.h"
#include "foundation/ports/MkDataView.h"
#include "views/MkClumpHost.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkFlowMember.h"

// Registered with its reference under kind 32, whatever reference it shows.
class MkRefVCtl : public MkEditGenVCtrl, public MkDataView, public MkFlowMember, public MkClumpHost {
  VK_DECLARE_CLASS(MkRefVCtl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kReference;
  // The state that asks a reference's view to expand.
  static constexpr std::int16_t kStateExpand = 3;

  MkRefVCtl() = default;
  void SetUpView(const MkViewArgs& args) override;
  vinstance* GetViewTarget() override { return this; }

  using MkVControl::Machine;
  // 21 to 24 become 1925, 1927, 1926 and 1912; 1809, 1912 and 1925 tell the owning control and
  // the reference's other views first; 1913, 1914 and 1941 make it the command target; the
  // reference commands go to the edit manager; 1947 is ignored.
  void Machine(std::int32_t command) override;
  vsize PlaceItems(std::int32_t x, std::int32_t y) override;
  // 3 expands (the sub-tree shows inside the reference), 5 collapses, 10 is this control's alone.
  void SetStateTree(std::int16_t state) override;
  bool HasText() const override { return true; }
  void SetOwningControl(std::int32_t owned, MkVControl* owning) override;
  virtual void SetExpandedState(std::int32_t expanded);

  void SetFlow(MkVControl* leader) override;
  MkVControl* FlowLeader() override { return m_leader && !m_leaderLife.IsGone() ? m_leader : this; }

  bool IsExpanded() const override { return MkEditGenVCtrl::IsExpanded() != 0; }
  MkEditMgrVCtrl* HostEditManager() const override { return GetEditManager(); }

 private:
  MkVControl* m_leader = nullptr;
  MkLifeWatch m_leaderLife;
};
