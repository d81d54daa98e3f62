#include "syntax/MkSyntaxInfoMgr.h"

#include "parser/MkWhichTokenNext.h"
#include "syntax/MkSyntaxInfoSGML.h"
#include "syntax/MkSyntaxInfoXML.h"

VK_DEFINE_CLASS(MkSyntaxInfoMgr, MkManager)

namespace {
MkSyntaxInfoMgr* g_instance = nullptr;
}  // namespace

void MkSyntaxInfoMgr::Init() {
  MkManager::Init();
  m_grammars.fill(nullptr);
  m_tables = new MkWhichTokenNext;
  m_tables->Init();
}

void MkSyntaxInfoMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  for (std::int32_t kind = 0; kind < kSlotCount; ++kind) ReleaseSyntaxInfo(kind);
  MkObject::Delete(m_tables);
  m_tables = nullptr;
  MkManager::Destroy();
}

MkSyntaxInfo* MkSyntaxInfoMgr::GetSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return nullptr;
  if (m_grammars[kind]) return m_grammars[kind];
  MkSyntaxInfo* grammar = nullptr;
  if (kind == kSGML)
    grammar = new MkSyntaxInfoSGML;
  else if (kind == kXML)
    grammar = new MkSyntaxInfoXML;
  else
    return nullptr;
  grammar->Init();
  m_grammars[kind] = grammar;
  // A grammar whose build failed is not kept half made: the next request tries again.
  try {
    grammar->BuildAll();
  } catch (...) {
    ReleaseSyntaxInfo(kind);
    throw;
  }
  return m_grammars[kind];
}

void MkSyntaxInfoMgr::ReleaseSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return;
  MkObject::Delete(m_grammars[kind]);
  m_grammars[kind] = nullptr;
}

MkSyntaxInfoMgr* MkSyntaxInfoMgr::Instance() {
  return g_instance;
}

void MkSyntaxInfoMgr::SetInstance(MkSyntaxInfoMgr* manager) {
  g_instance = manager;
}
