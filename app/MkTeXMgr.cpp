#include "app/MkTeXMgr.h"

VK_DEFINE_CLASS(MkTeXMgr, MkManager)

namespace {
MkTeXMgr* g_instance = nullptr;
}  // namespace

void MkTeXMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkTeXMgr* MkTeXMgr::Instance() { return g_instance; }
void MkTeXMgr::SetInstance(MkTeXMgr* manager) { g_instance = manager; }
