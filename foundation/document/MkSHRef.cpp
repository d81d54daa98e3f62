/*
 * Gives the shorthand reference its own class id, copy and view, and leaves the name, the kind and
 * the output to MkRef.
 */
#include "foundation/document/MkSHRef.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vcontainer.h"

VK_DEFINE_CLASS(MkSHRef, MkRef)

static MkClassIdRegistrar s_idSHRef{MkClassId::kSHRef, &MkMakeObject<MkSHRef>};

namespace {
constexpr const char* kRefViewClass = "MkSHRefVCtl";
}  // namespace

MkSHRef::MkSHRef(MkBasicData* name, std::int32_t kind, MkSharedData* owner, std::intptr_t key)
    : MkRef(name, kind, owner, key) {}

std::int16_t MkSHRef::GetClassId() const { return MkClassId::kSHRef; }

MkRef* MkSHRef::CopyRef() {
  auto* copy = new MkSHRef(nullptr, GetKind(), nullptr, m_key);
  // The counted state goes along, so a name kept alive by its references gains a use for the copy.
  copy->ShareName(GetEntityName(), NameIsCounted());
  return copy;
}

MkVControl* MkSHRef::CreateRefView(std::intptr_t id, std::intptr_t key, vinstance* container,
                                   MkVControl* parent, MkVControl* editManager) {
  // The view class is asked for by name, which keeps its header out of here.
  return MkMakeDataView(kRefViewClass, {id, key, this, vcast<vcontainer>(container), parent, editManager});
}
