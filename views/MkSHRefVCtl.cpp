#include "views/MkSHRefVCtl.h"

#include "foundation/document/MkSHRef.h"

VK_DEFINE_CLASS(MkSHRefVCtl, MkVControl)

MkSHRefVCtl::MkSHRefVCtl(std::intptr_t id, std::intptr_t key, MkSHRef* reference, vcontainer* container,
                         MkVControl* parent, MkVControl* editManager) {
  Init();
  SetUpView({id, key, reference, container, parent, editManager});
}

void MkSHRefVCtl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         kKind);
}

MkSHRef* MkSHRefVCtl::GetReference() const { return vcast<MkSHRef>(GetModel()); }

void MkSHRefVCtl::SetFlow(MkVControl* leader) {
  m_leader = leader == this ? nullptr : leader;
  m_leaderLife = m_leader ? m_leader->LifeToken().Watch() : MkLifeWatch();
}
