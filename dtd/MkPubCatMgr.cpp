#include "dtd/MkPubCatMgr.h"

#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkHandle.h"

VK_DEFINE_CLASS(MkPubCatMgr, MkManager)

MkPubCatMgr::MkPubCatMgr() = default;

namespace {
MkPubCatMgr* s_global = nullptr;
}  // namespace

void MkPubCatMgr::Init() {
  MkManager::Init();
  m_catalog = nullptr;
}

void MkPubCatMgr::Destroy() {
  CloseCatalog();
  MkManager::Destroy();
}

void MkPubCatMgr::CloseCatalog() {
  if (!m_catalog) return;
  m_catalog->ClearEntries();
  m_catalog.reset();
}

void MkPubCatMgr::Machine(std::int32_t command) {
  if (!m_catalog) return;
  switch (command) {
    case kCmdParseFailed:
      m_catalog->DeleteUnflaggedEntries();
      return;
    case kCmdParseComplete:
      m_catalog->FlagAllEntries();
      return;
    default:
      return;
  }
}

void MkPubCatMgr::OpenCatalog() {
  CloseCatalog();
  m_catalog = MkMake<MkPublicRefCatalog, MkEnd::Delete>();
  m_catalog->Locate();
}

void MkPubCatMgr::OpenCatalogAt(const std::string& path) {
  CloseCatalog();
  m_catalog = MkMake<MkPublicRefCatalog, MkEnd::Delete>();
  m_catalog->LocateAt(path);
}

MkHandle* MkPubCatMgr::ResolvePublicId(const MkHandle* publicId) {
  if (!m_catalog) return nullptr;
  MkHandle* file = m_catalog->Resolve(publicId);
  if (file) Machine(kCmdCatalogChanged);
  return file;
}

MkIList* MkPubCatMgr::GetEntries() const {
  return m_catalog ? m_catalog->GetEntries() : nullptr;
}

MkPubCatMgr* MkPubCatMgr::Global() {
  return s_global;
}

void MkPubCatMgr::SetGlobal(MkPubCatMgr* manager) {
  s_global = manager;
}
