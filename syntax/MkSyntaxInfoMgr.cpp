#include "syntax/MkSyntaxInfoMgr.h"

#include "syntax/MkSyntaxInfoSGML.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkWhichTokenNext.h"

VK_DEFINE_CLASS(MkSyntaxInfoMgr, MkManager)

MkSyntaxInfoMgr::MkSyntaxInfoMgr() = default;

namespace {
MkSyntaxInfoMgr* g_instance = nullptr;
}  // namespace

void MkSyntaxInfoMgr::Init() {
  MkManager::Init();
  m_tables = MkMake<MkWhichTokenNext>();
}

void MkSyntaxInfoMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  for (std::int32_t kind = 0; kind < kSlotCount; ++kind) ReleaseSyntaxInfo(kind);
  m_tables.reset();
  MkManager::Destroy();
}

MkSyntaxInfo* MkSyntaxInfoMgr::GetSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return nullptr;
  if (m_grammars[kind]) return m_grammars[kind].get();
  MkOwner<MkSyntaxInfo> made;
  if (kind == kSGML)
    made = MkMake<MkSyntaxInfoSGML>();
  else if (kind == kXML)
    made = MkMake<MkSyntaxInfoXML>();
  else
    return nullptr;
  MkSyntaxInfo* grammar = made.get();
  m_grammars[kind] = std::move(made);
  // A grammar whose build failed is not kept half made: the next request tries again.
  try {
    grammar->BuildAll();
  } catch (...) {
    ReleaseSyntaxInfo(kind);
    throw;
  }
  return m_grammars[kind].get();
}

void MkSyntaxInfoMgr::ReleaseSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return;
  m_grammars[kind].reset();
}

MkSyntaxInfoMgr* MkSyntaxInfoMgr::Instance() {
  return g_instance;
}

void MkSyntaxInfoMgr::SetInstance(MkSyntaxInfoMgr* manager) {
  g_instance = manager;
}
