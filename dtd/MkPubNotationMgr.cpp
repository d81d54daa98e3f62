#include "dtd/MkPubNotationMgr.h"

VK_DEFINE_CLASS(MkPubNotationMgr, MkManager)

namespace {
MkPubNotationMgr* s_global = nullptr;
}  // namespace

void MkPubNotationMgr::Machine(std::int32_t) {}

void MkPubNotationMgr::RegisterPublicNotation(MkNotation*) {}

MkHandle* MkPubNotationMgr::FindOrAddEntry(const MkHandle*) {
  return nullptr;
}

MkPubNotationMgr* MkPubNotationMgr::Global() {
  return s_global;
}

void MkPubNotationMgr::SetGlobal(MkPubNotationMgr* manager) {
  s_global = manager;
}
