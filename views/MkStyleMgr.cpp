// The style manager's fixed tables.
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkStyleMgr, MkManager)

namespace {
MkStyleMgr* s_instance = nullptr;
}  // namespace

void MkStyleMgr::Destroy() {
  if (s_instance == this) SetInstance(nullptr);
  MkStyleQueries::Remove(this);
  MkManager::Destroy();
}

std::int16_t MkStyleMgr::GetOptions() { return m_options; }

MkStyleMgr* MkStyleMgr::Instance() { return s_instance; }

void MkStyleMgr::SetInstance(MkStyleMgr* manager) {
  if (s_instance) MkStyleQueries::Remove(s_instance);
  s_instance = manager;
  if (manager) MkStyleQueries::Install(manager);
}
