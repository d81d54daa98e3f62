// The global manager of the public-identifier catalog: it opens "catalog" in the program's
// directory at start-up, turns the public identifier of an external entity into a file while
// documents are parsed (asking the user for the file of one the catalog does not list), and
// keeps those answers when the parse completes (1509, saving the catalog) or drops them when it
// fails (1505), so the user is asked again next time. Its dialog comes with the GUI dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"

class MkHandle;
class MkIList;
class MkPublicRefCatalog;

class MkPubCatMgr : public MkManager {
  VK_DECLARE_CLASS(MkPubCatMgr)
 public:
  static constexpr std::int32_t kCmdParseFailed = 1505;
  static constexpr std::int32_t kCmdParseComplete = 1509;
  // Sent to itself when a resolution answered a file; the dialog refreshes on it.
  static constexpr std::int32_t kCmdCatalogChanged = 5130;

  MkPubCatMgr();  // where the classes its owners end are known

  // No catalog yet.
  void Init() override;
  // Saves the catalog when it changed, empties and deletes it, then the manager's destruction.
  void Destroy() override;
  using MkManager::Machine;
  // 1505 drops the answers of the parse, 1509 keeps them and saves the catalog; the dialog's
  // commands wait for the dialog; anything else is ignored.
  void Machine(std::int32_t command) override;

  // Makes the catalog and reads "catalog" in the program's directory when it is there. Once,
  // by the application, right after it made the manager.
  void OpenCatalog();
  // The same with the catalog file at `path`.
  void OpenCatalogAt(const std::string& path);

  // The file the catalog gives for the identifier, asking the user when it lists none; null
  // without a catalog or an identifier. The catalog keeps the text while it lives; the caller
  // does not delete it. A cancelled chooser raises the kit's abandon exception to the caller.
  virtual MkHandle* ResolvePublicId(const MkHandle* publicId);
  // The catalog's entries (names are the identifiers); null without a catalog.
  MkIList* GetEntries() const;
  MkPublicRefCatalog* GetCatalog() const { return m_catalog.get(); }

  // The one manager the application made, or null before it has (tests, start-up).
  static MkPubCatMgr* Global();
  // Makes `manager` (not owned) the global one; null forgets it.
  static void SetGlobal(MkPubCatMgr* manager);

 private:
  void CloseCatalog();

  // Ended by a plain delete, not as a file of the open-file list.
  MkOwner<MkPublicRefCatalog, MkEnd::Delete> m_catalog;
};
