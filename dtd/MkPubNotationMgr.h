// The global manager of the public notation file "Notations", which links public notations to
// the applications that open data of them. The public notations a parse declares are listed
// provisionally and kept when the parse completes (1509, saving the file) or dropped when it
// fails (1505); a file reference asks it for the application of a public notation, and the user
// chooses one the first time. In its dialog the user adds and deletes notations and
// applications and links them; each change is saved at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dtd/MkCatalogDialogs.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"

class MkHandle;
class MkIList;
class MkNotation;
class MkPubNotationFile;

class MkPubNotationMgr : public MkManager {
  VK_DECLARE_CLASS(MkPubNotationMgr)
 public:
  static constexpr std::int32_t kCmdParseFailed = 1505;
  static constexpr std::int32_t kCmdParseComplete = 1509;
  // Sent to itself when an application was added; the dialog refreshes on it.
  static constexpr std::int32_t kCmdApplicationsChanged = 3032;
  // The dialog's commands.
  static constexpr std::int32_t kCmdAddNotation = 1859;
  static constexpr std::int32_t kCmdAddApplication = 1860;
  static constexpr std::int32_t kCmdDeleteNotation = 1861;
  static constexpr std::int32_t kCmdLink = 1862;
  static constexpr std::int32_t kCmdApplicationSelected = 1863;
  static constexpr std::int32_t kCmdNotationSelected = 1864;
  static constexpr std::int32_t kCmdOpenDialog = 3033;
  static constexpr std::int32_t kCmdCloseDialog = 3034;

  MkPubNotationMgr();  // where the classes its owners end are known

  // No notation file yet.
  void Init() override;
  // Saves the file when it changed, empties and deletes it, then the manager's destruction.
  void Destroy() override;
  using MkManager::Machine;
  // 1505 drops the notations registered during the parse, 1509 keeps them and saves the file;
  // 3033 opens the dialog, 3034 closes it; 1859-1862 are its buttons, each change saved at
  // once; anything else is ignored.
  void Machine(std::int32_t command) override;
  // 1863 shows the selected application's path, 1864 the selected notation; the data is
  // deleted in every case.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;

  // Makes the notation file and reads "Notations" in the program's directory when it is there.
  // Once, by the application, at start-up. A dialog made meanwhile shows the new file's lists.
  void OpenNotationFile();
  // The same with the notation file at `path`.
  void OpenNotationFileAt(const std::string& path);

  // A public notation of a parse (identifier kind 778); the notation stays its set's. Its
  // identifier is listed provisionally, unlinked, unless it is listed already; an empty one is
  // told to the user (resource message 1002/31) and not listed.
  virtual void RegisterPublicNotation(MkNotation* notation);
  // The path of the application linked to the public notation, the file's; when none is
  // linked the user chooses one, which is listed and linked (saved with the next keep). Null
  // for an identifier the file does not list, and when the user cancels or anything fails.
  virtual MkHandle* FindOrAddEntry(const MkHandle* publicId);

  MkIList* GetEntries() const;
  MkIList* GetApplications() const;
  MkPubNotationFile* GetNotationFile() const { return m_file.get(); }
  // Null until the dialog is first opened.
  MkCatalogDialogs::NotationDialog* GetDialog() const { return m_dialog.get(); }

  // Shows the dialog, made on first use; nothing when none can be made.
  virtual void OpenDialog();
  // The dialog shows the selected notation: its name, its application selected with its path.
  // Nothing without a selection.
  virtual void ShowNotation();

  // The one manager the application made, or null before it has (tests, start-up).
  static MkPubNotationMgr* Global();
  // Makes `manager` (not owned) the global one; null forgets it.
  static void SetGlobal(MkPubNotationMgr* manager);

 private:
  void CloseNotationFile();
  // The dialog, when there is one, shows the lists of the file held now.
  void ShowFileLists();
  void AddNotation();
  void AddApplication();
  void DeleteNotation();
  void Link();

  // Ended by a plain delete, not as a file of the open-file list.
  MkOwner<MkPubNotationFile, MkEnd::Delete> m_file;
  std::unique_ptr<MkCatalogDialogs::NotationDialog> m_dialog;
};
