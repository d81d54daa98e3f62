/*
 * Holds the pointer to the global file manager, without owning it.
 */
#include "foundation/MkFileManager.h"

VK_DEFINE_CLASS(MkFileManager, MkManager)

namespace {
MkFileManager* g_instance = nullptr;
}  // namespace

void MkFileManager::Destroy() {
  // Destroying another manager leaves the global one in place.
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkFileManager* MkFileManager::Instance() { return g_instance; }
void MkFileManager::SetInstance(MkFileManager* manager) { g_instance = manager; }
