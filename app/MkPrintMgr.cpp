#include "app/MkPrintMgr.h"

VK_DEFINE_CLASS(MkPrintMgr, MkManager)

namespace {
MkPrintMgr* g_instancePrintMgr = nullptr;
}  // namespace

void MkPrintMgr::Destroy() {
  if (g_instancePrintMgr == this) g_instancePrintMgr = nullptr;
  MkManager::Destroy();
}

MkPrintMgr* MkPrintMgr::Instance() {
  return g_instancePrintMgr;
}
void MkPrintMgr::SetInstance(MkPrintMgr* manager) {
  g_instancePrintMgr = manager;
}
