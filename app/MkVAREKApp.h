// The application object: brings the editor up and down, owns the main
// window and the global managers, is the last receiver of commands and the
// root of the controller tree (its sub-controls are the documents), and
// answers the model's shell queries (identifiers, configuration).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vname.h"
#include "kit/core/vresource.h"
#include "views/base/MkApplicationPort.h"

class MkAboutDialog;
class MkAppContext;
class MkApplWindow;
class MkDocWindow;
class MkIList;
class MkMultiFile;
class MkMultiFileDoc;
class MkVersion;
class vapplication;
class vcommandContext;
class vcommandDictionary;
class vdialog;

class MkVAREKApp : public MkVControl, public MkShellQueries, public MkApplicationPort {
  VK_DECLARE_CLASS(MkVAREKApp)
 public:
  // The configuration mode before the configuration file sets one.
  static constexpr std::int16_t kDefaultConfigMode = MkShellQueries::kDefaultMode;
  // The style manager's construction argument (its manager kind).
  static constexpr std::int16_t kStyleManagerKind = 23;
  // The length of the document-database buffers and batch name.
  static constexpr std::size_t kBatchNameLength = 256;
  // The configuration file, in the program's directory.
  static constexpr const char* kConfigFile = "VkConfig.txt";
  // The message every document-database command ends with here.
  static constexpr const char* kNoDatabase = "No Database Connected";
  // The argument after which no argument is an option.
  static constexpr const char* kEndOfOptions = "--";
  // The option that prints the program's version and ends it, before the
  // application starts.
  static constexpr const char* kVersionOption = "--version";

  // Out of line: the owners below end classes this header only names.
  MkVAREKApp();

  void Init() override;
  // Deletes what it made: the documents first, asking nothing, then the
  // managers (each global pointer cleared, in the reverse of the order they
  // were made), then the About dialog, the main window and the rest.
  void Destroy() override;

  // The application pointer: set by the program's entry from creation to
  // deletion (SetInstance), null before and after; the views' installed
  // application port meanwhile.
  static MkVAREKApp* Instance();
  static void SetInstance(MkVAREKApp* application);

  // --- Start-up and shutdown ---
  // Resources, name table, command table, title, icon, splash, and the main
  // window built but not shown.
  virtual void StartUp();
  // The global managers in their order (MkAppContext), the configuration,
  // the styles; the splash closes and the main window shows.
  void CreateManagers();
  // Each argument after the first: "-..." is told as an unknown option,
  // anything else (a path, "/..." included) is opened; after "--" every
  // argument is a path.
  virtual void ProcessArguments(int argc, char** argv);
  // A path that does not exist is told, naming it, before the chooser.
  virtual void OpenArgument(const std::string& path);
  virtual void ShowOption(const std::string& text);
  // Reads "VkConfig.txt" in the program's directory, when there is one.
  virtual void ReadConfiguration();
  // The same from a file given by its path (tests).
  void ReadConfigurationFrom(const std::string& path);
  virtual void StopEventLoop();
  // 1701 shows the About dialog (made on first use), 1702 closes it.
  virtual void AboutCommand(std::int32_t command);
  // The main window becomes the leader of the window.
  virtual void AttachToMainWindow(vdialog* window);

  // --- Commands ---
  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  // 3056 opens the data's text as a file (a file that does not exist is
  // told first, then the chooser comes up); anything else beeps. The data
  // is deleted either way.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // A menu command: to the command target (the kit text commands with the
  // context as data), else to Machine; whatever the handler raises stops here.
  virtual void DoCommand(std::int32_t command, vcommandContext* context);
  void SetCommandTarget(MkVControl* controller) override;
  // Clears the target only when it is that controller.
  void ClearCommandTarget(MkVControl* controller) override;
  MkVControl* GetCommandTarget() const override { return m_target; }
  // The owner of the active window in the main window's area (a document
  // window's document or manager), or null.
  MkManager* ActiveWindowOwner() const;
  // The document the document commands reach: the command target's, else the one in front.
  MkMultiFileDoc* CommandDocument() const;
  // The View menu's marks say which of its settings are on for the document its commands reach.
  void ShowViewSettings();

  // --- Documents ---
  // The code of the file class a path's name asks for: its type by the text
  // from the first "." of its last component (any case).
  static std::int32_t TypeCodeForName(std::string_view path);
  // A new file object of the class the path's name asks for, with the path
  // as its file specification; null without a path or when no class serves.
  // The command is not used.
  MkMultiFile* NewFileForName(std::int32_t command, const std::string& path) override;
  // A new, initialised file object of the code's class, or null.
  virtual MkMultiFile* NewFileForType(std::int32_t code);
  // For log channels: a new SGML text file for 10000, of the logger's kit file type; else null.
  MkOwner<MkMultiFile> NewLogFile(std::int32_t code, std::string_view fileType) override;
  // The export manager's parse log: cleared when a read is set up, filled when a parse reports.
  void DropParseLog() override;
  void NameParseLog(const std::string& document) override;
  void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) override;
  // A new document controller for the file, a sub-control of the
  // application (the last).
  virtual MkMultiFileDoc* NewDocument(std::int32_t command, MkMultiFile* file);
  // New (3005): a document read from "new.tpl" in the current directory.
  virtual std::int32_t NewFromTemplate(std::int32_t command);
  // The open chooser; raises vabandon when cancelled.
  virtual std::vector<std::string> ChooseFiles();
  // Opens the named file, or runs the open chooser when there is no such
  // file. Answers the document made, or null.
  MkVControl* OpenByName(const std::string& path) override;
  // Opens every path, each on its own: a path that fails loses only its
  // document and is told with the path and the reason. Answers the document
  // of the last path, or null when that one failed.
  virtual MkMultiFileDoc* OpenFiles(std::int32_t command, std::vector<std::string> paths);
  // A file object a document holds already for the same file as `file`
  // (two spellings of one path are one file), or null.
  MkMultiFile* FindOpenFile(MkMultiFile* file) override;
  // The most recently added document, or null.
  virtual MkVControl* LastDocument() const;
  // Closes every document: first each settles its saves (MkSaveSettler),
  // and only when none was cancelled are they deleted, last first. False
  // (every document intact) when one was cancelled. Clears the target.
  virtual bool CloseAll();
  // Deletes every document, last first, asking nothing: the saves were settled before, or the
  // application is ending. A document that goes without leaving the list, or stays, is taken
  // off it.
  void EndDocuments();
  // The document leaves the sub-controls (not deleted); a target of that
  // document is cleared.
  virtual void RemoveDocument(MkVControl* document);

  // --- Windows ---
  virtual void AddChildWindow(vdialog* window);
  void RemoveChildWindow(vdialog* window) override;
  MkApplWindow* GetMainWindow() const { return m_mainWindow.get(); }
  // The windows listed in the Windows menu: entries (title, menu number,
  // window); kept by the application.
  MkIList* GetWindowsList() const { return m_windows.get(); }
  // Lists a window of kind 300 or 301 under a copy of its title, unless one
  // of that title is listed already, and rebuilds the Windows menu.
  virtual void AddWindow(MkDocWindow* window);
  // Takes the window's entry out (when it has one) and rebuilds the menu.
  void RemoveWindow(MkDocWindow* window) override;
  // The window's entry takes its current title; the menu is rebuilt.
  void RenameWindow(MkDocWindow* window) override;
  // An application window that is no document's (the parse log) listed under the title, or
  // taken out again; the menu is rebuilt. The window is not owned.
  void AddListedWindow(vdialog* window, const std::string& title);
  void RemoveListedWindow(vdialog* window);
  // Shows and raises the window of that Windows-menu number; nothing for a
  // number no entry has.
  void ShowWindowFromMenu(std::int32_t number);
  // Puts a dynamic menu's dictionary (kind 1001 Windows, 1002 Elements,
  // 1003 Insert) into the kit application's command space, removing the one
  // installed before for that kind; null only removes it. Not owned.
  virtual void InstallMenuCommands(std::int32_t kind, vcommandDictionary* commands);
  // The dictionary installed for the kind, or null.
  vcommandDictionary* GetMenuCommands(std::int32_t kind) const;

  // --- Services ---
  // The layout or entry of that name: the "Dialogs" dictionary first, then
  // the top of the resource file; not found when neither has it.
  vresource FindResource(vname name) const;
  vresource GetResourceFile() const { return m_resources; }
  vapplication* GetKitApplication() const { return m_kit; }
  const std::string& GetApplicationTitle() const { return m_title; }
  MkVersion* GetVersion() const { return m_version.get(); }
  // Every version is compatible.
  virtual bool IsCompatibleVersion(const MkVersion* version) const;
  MkIList* GetConfigList() const { return m_configNames.get(); }
  std::int16_t GetConfigMode() const { return m_configMode; }
  virtual void SetConfigMode(std::int16_t mode) { m_configMode = mode; }
  // Whether a configuration name equals the text.
  virtual bool HasConfigName(std::string_view name) const;
  // "UnTitled1", "UnTitled2", ... over the whole process.
  std::string NewUntitledName() override;
  MkAboutDialog* GetAboutDialog() const { return m_about.get(); }
  // The global managers, once CreateManagers made them.
  MkAppContext* GetContext() const { return m_context.get(); }
  const std::string& GetBatchName() const { return m_batchName; }

  // The model's shell queries.
  std::string NewUniqueId() override;
  std::int16_t ConfigMode() override { return m_configMode; }
  bool IsConfigName(std::string_view name) override { return HasConfigName(name); }
  // The HTML pieces, from the export manager (the defaults while there is none).
  MkHandle* MapHTMLAttribute(MkElement* element, const MkHandle* attribute) override;
  MkHandle* HTMLTagForNode(MkEddData* node, MkEddInfo* model) override;
  MkHandle* MapElementName(MkEddData* node, MkEddInfo* model) override;
  MkHandle* MapText(const MkHandle* text, MkEddInfo* model) override;
  MkHandle* HTMLHeader(std::int16_t kind, MkEddInfo* model, const MkHandle* title) override;
  MkHandle* HTMLFooter(std::int16_t kind, MkEddInfo* model) override;
  MkHandle* HTMLDoctypeLine() override;
  MkHandle* HTMLLinkOpen(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                         std::int32_t contentType) override;
  MkHandle* HTMLLinkClose(MkFileRef* ref, MkManager* doc, std::int16_t unitKind,
                          std::int32_t contentType) override;

 private:
  void DatabaseCommand(std::int32_t command);
  // Tells that the file a start-up source names does not exist, before the chooser comes up.
  static void TellMissingFile(const std::string& path, const std::string& namedBy);
  // 3027: the page set-up dialog with the margins of the document's page layout.
  void PageSetup();

  MkOwner<MkIList> m_windows;  // with its entries, not the windows
  std::uint32_t m_nextId = MkShellQueries::kFirstUniqueId;
  MkVControl* m_target = nullptr;        // not owned
  vapplication* m_kit = nullptr;         // not owned
  MkOwner<MkApplWindow> m_mainWindow;
  vresource m_dialogs;
  vresource m_resources;
  std::string m_title;
  vcommandDictionary* m_menuCommands[3] = {};  // the menu server's, by kind
  MkOwner<MkVersion> m_version;
  MkOwner<MkAboutDialog> m_about;
  MkOwner<MkIList> m_configNames;  // with its entries
  std::unique_ptr<MkAppContext> m_context;
  std::int16_t m_configMode = kDefaultConfigMode;
  std::string m_batchName;
};
