#include "app/MkPrintMgr.h"

VK_DEFINE_CLASS(MkPrintMgr, MkManager)

namespace {
MkPrintMgr* g_instance = nullptr;
}  // namespace

void MkPrintMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkPrintMgr* MkPrintMgr::Instance() { return g_instance; }
void MkPrintMgr::SetInstance(MkPrintMgr* manager) { g_instance = manager; }
