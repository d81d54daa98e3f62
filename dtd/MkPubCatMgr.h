// The global manager of the public-identifier catalog: it opens "catalog" in the program's
// directory at start-up, turns the public identifier of an external entity into a file while
// documents are parsed (asking the user for the file of one the catalog does not list), and
// keeps those answers when the parse completes (1509, saving the catalog) or drops them when it
// fails (1505), so the user is asked again next time. In its dialog the user lists, adds and
// deletes entries; each change is saved at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dtd/MkCatalogDialogs.h"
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
  // The dialog's commands.
  static constexpr std::int32_t kCmdCancel = 1829;
  static constexpr std::int32_t kCmdOpenDialog = 3023;
  static constexpr std::int32_t kCmdAdd = 5109;
  static constexpr std::int32_t kCmdDelete = 5112;
  static constexpr std::int32_t kCmdSelectionChanged = 5114;
  // "A public identifier is needed": list 1002, entry 31.
  static constexpr std::int32_t kEmptyIdentifierEntry = 31;

  MkPubCatMgr();  // where the classes its owners end are known

  // No catalog yet.
  void Init() override;
  // Saves the catalog when it changed, empties and deletes it, then the manager's destruction.
  void Destroy() override;
  using MkManager::Machine;
  // 1505 drops the answers of the parse, 1509 keeps them and saves the catalog; 3023 opens the
  // dialog, 1829 closes it; 5109 adds the identifier typed, 5112 deletes the selected entry,
  // both saving the catalog; anything else is ignored.
  void Machine(std::int32_t command) override;
  // 5114 shows the selected entry in the dialog; the data is deleted in every case.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  // Makes the catalog and reads "catalog" in the program's directory when it is there. Once,
  // by the application, right after it made the manager.
  void OpenCatalog();
  // The same with the catalog file at `path`.
  void OpenCatalogAt(const std::string& path);

  // The file the catalog gives for the identifier, asking the user when it lists none; null
  // without a catalog or an identifier. The catalog keeps the text while it lives; the caller
  // does not delete it. A cancelled chooser raises the kit's abandon exception to the caller.
  virtual MkHandle* ResolvePublicId(const MkHandle* publicId);
  // The file the catalog lists for the identifier, without asking; null when it lists none.
  virtual MkHandle* FindPublicId(const MkHandle* publicId) const;
  // The user chose the file of an entity named by the identifier where nothing else named one
  // (its system identifier named no file here): the catalog answers it from now on. During a
  // parse the entry stays provisional, kept or dropped with the parse's outcome as an answer
  // the catalog asked for; `keep` lists it for good and saves the catalog at once. An
  // identifier listed already keeps its file.
  void RememberChosenFile(const MkHandle* publicId, const std::string& path, bool keep);
  // The catalog's entries (names are the identifiers); null without a catalog.
  MkIList* GetEntries() const;
  MkPublicRefCatalog* GetCatalog() const { return m_catalog.get(); }
  // Null until the dialog is first opened.
  MkCatalogDialogs::RefDialog* GetDialog() const { return m_dialog.get(); }

  // Shows the dialog, made on first use; nothing when none can be made.
  virtual void OpenDialog();
  // The identifier typed is listed with a file the user chooses; an empty one is told and a
  // cancelled chooser adds nothing. An identifier listed already keeps its file.
  virtual void AddFromDialog();
  // Deletes the selected entry; nothing without a selection.
  virtual void DeleteSelected();
  // The dialog shows the selected entry: the first when none is selected, the last when the
  // selection is past the end; empty fields without entries.
  virtual void ShowSelection();

  // The one manager the application made, or null before it has (tests, start-up).
  static MkPubCatMgr* Global();
  // Makes `manager` (not owned) the global one; null forgets it.
  static void SetGlobal(MkPubCatMgr* manager);

 private:
  void CloseCatalog();

  // Ended by a plain delete, not as a file of the open-file list.
  MkOwner<MkPublicRefCatalog, MkEnd::Delete> m_catalog;
  std::unique_ptr<MkCatalogDialogs::RefDialog> m_dialog;
};
