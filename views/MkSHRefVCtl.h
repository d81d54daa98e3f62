// The view control of a shorthand reference, made for the document's edit manager. So far it
// registers with its reference and answers its edit manager and its target.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"
#include "foundation/base/MkLifeToken.h"
#include "views/MkFlowMember.h"

class MkSHRef;

// Its owner is the edit manager it was made for.
class MkSHRefVCtl : public MkVControl, public MkDataView, public MkFlowMember {
  VK_DECLARE_CLASS(MkSHRefVCtl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kReference;

  MkSHRefVCtl() = default;
  MkSHRefVCtl(std::intptr_t id, std::intptr_t key, MkSHRef* reference, vcontainer* container, MkVControl* parent,
              MkVControl* editManager);

  void SetUpView(const MkViewArgs& args) override;
  // Itself.
  vinstance* GetViewTarget() override { return this; }

  MkVControl* GetEditManager() const { return GetOwner(); }
  MkSHRef* GetReference() const;

  // A member of the flow of the text that leads its run, or standing alone.
  void SetFlow(MkVControl* leader) override;
  MkVControl* FlowLeader() override { return m_leader && !m_leaderLife.IsGone() ? m_leader : this; }

 private:
  MkVControl* m_leader = nullptr;
  MkLifeWatch m_leaderLife;
};
