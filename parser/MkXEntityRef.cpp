#include "parser/MkXEntityRef.h"

#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"

VK_DEFINE_CLASS(MkXEntityRef, MkXContent)

MkEntity* MkXEntityRef::FindEntity(const std::string& name, std::int32_t kind) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkHandle handle{std::string_view(name)};
  return entities ? entities->FindEntity(&handle, kind) : nullptr;
}
