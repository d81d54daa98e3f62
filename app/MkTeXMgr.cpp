#include "app/MkTeXMgr.h"

#include "app/MkCommands.h"
#include "foundation/base/MkGlobalMethods.h"

VK_DEFINE_CLASS(MkTeXMgr, MkManager)

namespace {
MkTeXMgr* g_instance = nullptr;
}  // namespace

void MkTeXMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  MkManager::Destroy();
}

MkTeXMgr* MkTeXMgr::Instance() {
  return g_instance;
}
void MkTeXMgr::SetInstance(MkTeXMgr* manager) {
  g_instance = manager;
}

bool MkTeXMgr::AcceptsCommand(std::int32_t command) {
  if (command == MkCmd::kGenTeX && HasMap()) return true;
  MkShowMessage(command == MkCmd::kGenTeX ? "TeX output needs the map file TeXMap.txt, which was not read."
                                          : "This output is not available.");
  return false;
}
