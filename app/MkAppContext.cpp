/*
 * Makes the managers one after another and puts each into its slot, where it stays until the
 * context is destroyed. The slots share two file-level lists, one for the names made and one for
 * the names ended.
 */
#include "app/MkAppContext.h"

#include "app/MkExportMgr.h"
#include "app/MkPrintMgr.h"
#include "app/MkSSMenuServer.h"
#include "app/MkTeXMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/files/MkFileManager.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkResourceMgr.h"

namespace {

std::vector<std::string> g_made;
std::vector<std::string> g_ended;

}  // namespace

MkAppContext::MkAppContext()
    : m_resources(&MkResourceMgr::SetInstance, g_made, g_ended),
      m_menus(&MkSSMenuServer::SetInstance, g_made, g_ended),
      m_exports(&MkExportMgr::SetInstance, g_made, g_ended),
      m_files(&MkFileManager::SetInstance, g_made, g_ended),
      m_styles(&MkStyleMgr::SetInstance, g_made, g_ended),
      m_printing(&MkPrintMgr::SetInstance, g_made, g_ended),
      m_catalog(&MkPubCatMgr::SetGlobal, g_made, g_ended),
      m_notations(&MkPubNotationMgr::SetGlobal, g_made, g_ended),
      m_tex(&MkTeXMgr::SetInstance, g_made, g_ended),
      m_syntax(&MkSyntaxInfoMgr::SetInstance, g_made, g_ended) {
  // Both lists outlive any one context. Clearing them here, and not in the destructor, lets
  // EndedOrder still be read after the context has gone.
  g_made.clear();
  g_ended.clear();
}

// Members are destroyed in reverse order of declaration, so m_syntax goes first and m_resources
// last.
MkAppContext::~MkAppContext() = default;

// The calls follow the order of the member declarations. A manager added here must take the same
// place among the members, or the teardown no longer mirrors the making.
void MkAppContext::MakeManagers(std::int16_t styleManagerKind) {
  m_resources.Set(MkMake<MkResourceMgr, MkEnd::Delete>());
  m_menus.Set(MkMake<MkSSMenuServer, MkEnd::Delete>());
  m_exports.Set(MkMake<MkExportMgr, MkEnd::Delete>());
  m_files.Set(MkMake<MkFileManager, MkEnd::Delete>());
  m_styles.Set(MkMake<MkStyleMgr, MkEnd::Delete>(styleManagerKind));  // answers the model's style queries
  m_printing.Set(MkMake<MkPrintMgr, MkEnd::Delete>());
  m_catalog.Set(MkMake<MkPubCatMgr, MkEnd::Delete>())->OpenCatalog();
  m_notations.Set(MkMake<MkPubNotationMgr, MkEnd::Delete>())->OpenNotationFile();
  m_tex.Set(MkMake<MkTeXMgr, MkEnd::Delete>())->LoadMap();
  m_syntax.Set(MkMake<MkSyntaxInfoMgr, MkEnd::Delete>());
}

MkStyleMgr* MkAppContext::GetStyleMgr() const { return m_styles.Get(); }

const std::vector<std::string>& MkAppContext::MadeOrder() { return g_made; }

const std::vector<std::string>& MkAppContext::EndedOrder() { return g_ended; }
