#include "app/MkExportMgr.h"

VK_DEFINE_CLASS(MkExportMgr, MkManager)

namespace {
MkExportMgr* g_instance = nullptr;
}  // namespace

void MkExportMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkExportMgr* MkExportMgr::Instance() { return g_instance; }
void MkExportMgr::SetInstance(MkExportMgr* manager) { g_instance = manager; }
