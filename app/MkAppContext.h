// The application-wide managers: made and installed in the order of the
// members below, ended in the reverse order when the context goes. The
// floors find each through its class's accessor, which the context sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/MkInstalledManager.h"

class MkExportMgr;
class MkFileManager;
class MkPrintMgr;
class MkPubCatMgr;
class MkPubNotationMgr;
class MkResourceMgr;
class MkSSMenuServer;
class MkStyleMgr;
class MkSyntaxInfoMgr;
class MkTeXMgr;

class MkAppContext {
 public:
  MkAppContext();
  MkAppContext(const MkAppContext&) = delete;
  MkAppContext& operator=(const MkAppContext&) = delete;
  ~MkAppContext();

  // Makes and installs each manager in turn; one that reads a file (the
  // catalog, the notations, the TeX map) reads it once installed. When one
  // fails, those made before it stay until the context goes.
  void MakeManagers(std::int16_t styleManagerKind);

  MkStyleMgr* GetStyleMgr() const;

  // Another manager of a kind in the place of the one made, which ends
  // first; the context ends it in that place (tests).
  template <class M>
  void Replace(MkOwner<M, MkEnd::Delete> manager) {
    M* kind = manager.get();
    SlotOf(kind).Replace(std::move(manager));
  }

  // The class names of the managers in the order the latest context made
  // them, and in the order it ended them.
  static const std::vector<std::string>& MadeOrder();
  static const std::vector<std::string>& EndedOrder();

 private:
  MkInstalledManager<MkResourceMgr>& SlotOf(MkResourceMgr*) { return m_resources; }
  MkInstalledManager<MkSSMenuServer>& SlotOf(MkSSMenuServer*) { return m_menus; }
  MkInstalledManager<MkExportMgr>& SlotOf(MkExportMgr*) { return m_exports; }
  MkInstalledManager<MkFileManager>& SlotOf(MkFileManager*) { return m_files; }
  MkInstalledManager<MkStyleMgr>& SlotOf(MkStyleMgr*) { return m_styles; }
  MkInstalledManager<MkPrintMgr>& SlotOf(MkPrintMgr*) { return m_printing; }
  MkInstalledManager<MkPubCatMgr>& SlotOf(MkPubCatMgr*) { return m_catalog; }
  MkInstalledManager<MkPubNotationMgr>& SlotOf(MkPubNotationMgr*) { return m_notations; }
  MkInstalledManager<MkTeXMgr>& SlotOf(MkTeXMgr*) { return m_tex; }
  MkInstalledManager<MkSyntaxInfoMgr>& SlotOf(MkSyntaxInfoMgr*) { return m_syntax; }

  // The menu server finds the main window's menu bar, which is made before;
  // what shows a message or owns a dialog led by the main window ends
  // before the main window does.
  MkInstalledManager<MkResourceMgr> m_resources;
  MkInstalledManager<MkSSMenuServer> m_menus;
  MkInstalledManager<MkExportMgr> m_exports;
  MkInstalledManager<MkFileManager> m_files;
  MkInstalledManager<MkStyleMgr> m_styles;
  MkInstalledManager<MkPrintMgr> m_printing;
  MkInstalledManager<MkPubCatMgr> m_catalog;
  MkInstalledManager<MkPubNotationMgr> m_notations;
  MkInstalledManager<MkTeXMgr> m_tex;
  MkInstalledManager<MkSyntaxInfoMgr> m_syntax;
};
