#include "dtd/MkPubCatMgr.h"

VK_DEFINE_CLASS(MkPubCatMgr, MkManager)

namespace {
MkPubCatMgr* s_global = nullptr;
}  // namespace

MkHandle* MkPubCatMgr::ResolvePublicId(const MkHandle*) {
  return nullptr;
}

MkPubCatMgr* MkPubCatMgr::Global() {
  return s_global;
}

void MkPubCatMgr::SetGlobal(MkPubCatMgr* manager) {
  s_global = manager;
}
