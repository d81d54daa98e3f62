#include "syntax/MkSyntaxStrings.h"

#include "app/MkResourceMgr.h"
#include "foundation/MkHandle.h"

namespace MkSyntaxStrings {

MkHandle* NewText(std::int32_t list, std::int32_t entry) {
  if (MkResourceMgr* resources = MkResourceMgr::Instance()) return resources->GetStringHandle(list, entry);
  MkResourceMgr resources;
  resources.Init();
  return resources.GetStringHandle(list, entry);
}

}  // namespace MkSyntaxStrings
