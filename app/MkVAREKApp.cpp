// The application object's data, start-up, shutdown and services.
#include "app/MkVAREKApp.h"

#include <cstdio>
#include <memory>

#include "app/MkAboutDialog.h"
#include "app/MkAppContext.h"
#include "app/MkAppInteraction.h"
#include "app/MkApplWindow.h"
#include "app/MkCommandTrap.h"
#include "app/MkEddDialogs.h"
#include "app/MkGUIAttributeDialogs.h"
#include "app/MkGUICatalogDialogs.h"
#include "app/MkGUIEntityDialogs.h"
#include "app/MkGUIMatchDialogs.h"
#include "app/MkSSMenu.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkVersion.h"
#include "kit/core/vassert.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vimage.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vpath.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vimageFile.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

// The object is used in a fixed order: Init sets plain data, StartUp needs the running kit and
// loads the main window, CreateManagers needs that window, and Destroy takes everything down
// again.
VK_DEFINE_CLASS(MkVAREKApp, MkVControl)

namespace {

// Not owned. SetInstance sets it together with the application port, and Destroy clears it if it
// still names this object.
MkVAREKApp* g_application = nullptr;
// The dialogs the model's managers make, while an application runs.
MkGUICatalogDialogs g_catalogDialogs;
// Serves two ports, the entity dialogs and the entity name queries, so it is installed twice and
// must be removed twice.
MkGUIEntityDialogs g_entityDialogs;
MkGUIAttributeDialogs g_attributeDialogs;

// The records of the configuration file that set the application.
class ConfigurationTarget : public MkStyleFile::Target {
 public:
  // Passes settings found in the configuration file on to the application; it holds a reference,
  // so it must not outlive it.
  explicit ConfigurationTarget(MkVAREKApp& application) : m_application(application) {}
  void SetConfigMode(std::int16_t mode) override { m_application.SetConfigMode(mode); }
  // Opened once the loop runs, after the files named on the command line.
  void OpenAfterStart(const std::string& path) override {
    // The message carries its own copy of the path, because the caller's string may be gone by the
    // time the loop delivers it.
    m_application.PostMachine(MkCmd::kOpenFile, MkMake<MkMachineData>(std::make_unique<std::string>(path)));
  }

 private:
  MkVAREKApp& m_application;
};

}  // namespace

MkVAREKApp* MkVAREKApp::Instance() { return g_application; }
void MkVAREKApp::SetInstance(MkVAREKApp* application) {
  g_application = application;
  MkApplicationPort::Install(application);
}

MkVAREKApp::MkVAREKApp() = default;

void MkVAREKApp::Init() {
  MkVControl::Init();
  m_target = nullptr;
  for (vcommandDictionary*& commands : m_menuCommands) commands = nullptr;
  m_title.clear();
  m_nextId = MkShellQueries::kFirstUniqueId;
  m_version = MkMake<MkVersion>(kMkCurrentVersion);
  m_windows = MkMake<MkIList>();
  m_configMode = kDefaultConfigMode;
  m_about.reset();
  m_configNames.reset();
  m_batchName.assign(kBatchNameLength, '\0');
}

void MkVAREKApp::StartUp() {
  m_kit = vapplication::Current();
  // Without the kit there is no command space, title or window to work on, so start-up ends here
  // with an exception.
  if (!m_kit) vraise("MkVAREKApp::StartUp - the kit application was not started");
  // A read's progress shows in the application's own window. A service a
  // test installed stays as it is.
  if (vinteraction* screen = vapplication::ScreenInteraction(); screen && &vinteract() == screen)
    vinteractInstall(&MkAppInteraction::OverScreen(screen));
  m_resources = vresource::Current();
  // Kept apart from the whole resource so that FindResource can search the dialogs first.
  m_dialogs = m_resources.Find(MkName(MkNameSlot::kDialogs));
  MkInternNameTable(MkCommandTrap::Names());
  MkCommandTrap::InstallCommands(*m_kit);
  // The ports go in before the managers are made, so whatever these ask for while starting finds
  // an answer. Each one installed here has its Remove in Destroy.
  MkShellQueries::Install(this);
  MkDefinitionDialogs::Install(&MkEddDialogs::Shared());
  MkCatalogDialogs::Install(&g_catalogDialogs);
  MkEntityDialogs::Install(&g_entityDialogs);
  MkEntityNameQueries::Install(&g_entityDialogs);
  MkAttributeDialogs::Install(&g_attributeDialogs);
  MkMatchDialogs::Install(&MkGUIMatchDialogs::Shared());

  // A resource without a name text falls back to the built-in message title.
  m_title = m_resources.Find(MkName(MkNameSlot::kVAREKNameXML)).GetString().value_or(kMkMessageTitle);
  m_kit->SetTitle(m_title);
  if (auto icon = m_resources.Find(MkName(MkNameSlot::kIconXML)).GetString()) {
    vimage picture;
    picture.Init();
    if (vimageFile::LoadNamed(*icon, picture)) m_kit->SetIcon(picture);  // the kit keeps a copy
  }

  // The splash is painted before the managers load their files.
  AboutCommand(MkCmd::kAboutOpen);
  if (m_about) m_about->RedrawNow();

  m_mainWindow = MkMake<MkApplWindow>();
  if (!m_mainWindow->LoadMain()) {
    // Tells two failures apart: the resource file is not there at all, or it is there but holds no
    // main dialog. When the resource names no file, the program's own path is used for the
    // message.
    std::string file = m_resources.File().empty() ? vresource::ProgramFile() : m_resources.File();
    if (!vfs::Exists(file))
      vraise("MkVAREKApp::StartUp - the resource file " + vpath::LastPart(file) +
             " is missing: it was looked for in " + vpath::DirectoryPart(file));
    vraise("MkVAREKApp::StartUp - the resource file " + file + " holds no \"" +
           std::string(MkNameText(MkNameSlot::kMainDialogXML)) + "\"");
  }
}

void MkVAREKApp::CreateManagers() {
  VAREK_ASSERT(!m_context);  // one set of managers per application
  m_context = std::make_unique<MkAppContext>();
  m_context->MakeManagers(kStyleManagerKind);
  MkPGTMgr::Reset();
  // The order matters: the managers exist before the configuration is read, and its mode and names
  // are in place before the style manager starts. The splash closes just before the main window
  // opens.
  ReadConfiguration();
  m_context->GetStyleMgr()->StartUp();
  AboutCommand(MkCmd::kAboutClose);
  m_mainWindow->Open();
}

void MkVAREKApp::Destroy() {
  // Menu commands leave the kit's command space first, while their dictionaries still exist;
  // installing null for a kind removes what was there.
  if (m_kit) {
    for (std::int32_t kind = MkSSMenu::kWindows; kind <= MkSSMenu::kInsert; ++kind) InstallMenuCommands(kind, nullptr);
  }
  m_target = nullptr;
  if (vinteraction* screen = vapplication::ScreenInteraction()) {
    MkAppInteraction& service = MkAppInteraction::OverScreen(screen);
    // Any progress display is ended first. The screen's own service then comes back only if ours
    // is still the installed one, so a service put in by someone else stays.
    service.ProgressEnd();
    if (&vinteract() == &service) vinteractInstall(screen);
  }
  // Every document ends first, asking nothing, while the managers it uses are there: the
  // style manager still answers whether a parsed file reads as changed.
  EndDocuments();
  // The managers go while the main window still leads their dialogs and
  // messages, and the menu server's menus are still the main window's.
  m_context.reset();
  MkGUIMatchDialogs::Shared().DropAll();
  if (m_about) {
    m_about->Close();
    m_about.reset();
  }
  m_title.clear();
  m_windows.reset();
  m_mainWindow.reset();
  m_version.reset();
  m_configNames.reset();
  // The ports are removed after the documents and managers have gone, since these may still use
  // them while they end.
  MkShellQueries::Remove(this);
  MkDefinitionDialogs::Remove(&MkEddDialogs::Shared());
  MkCatalogDialogs::Remove(&g_catalogDialogs);
  MkEntityDialogs::Remove(&g_entityDialogs);
  MkEntityNameQueries::Remove(&g_entityDialogs);
  MkAttributeDialogs::Remove(&g_attributeDialogs);
  MkMatchDialogs::Remove(&MkGUIMatchDialogs::Shared());
  m_resources = m_dialogs = vresource();
  MkVControl::Destroy();
  if (g_application == this) g_application = nullptr;
}

void MkVAREKApp::ProcessArguments(int argc, char** argv) {
  bool options = true;
  // Starts at 1 because argv[0] is the program itself.
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i] ? argv[i] : "";
    if (options && argument == kEndOfOptions) {
      // From here on each argument is a file, even one starting with "-"; a second end mark would
      // be taken as a file name too.
      options = false;
      continue;
    }
    // A path starts with "/" here: only "-" marks an option.
    if (options && !argument.empty() && argument[0] == '-') ShowOption(argument);
    else OpenArgument(argument);
  }
}

void MkVAREKApp::OpenArgument(const std::string& path) {
  // The message does not end the work: OpenByName gets the path in either case.
  if (!vfs::Exists(path)) TellMissingFile(path, "named on the command line");
  OpenByName(path);
}

void MkVAREKApp::TellMissingFile(const std::string& path, const std::string& namedBy) {
  std::string text = "The file \"" + path + "\" " + namedBy + " does not exist";
  // A relative path depends on where the program was started, so the directory is added: "a.xml"
  // gives "... does not exist in" and the current directory, while "/tmp/a.xml" ends at "does not
  // exist".
  if (path.empty() || path[0] != '/') text += " in " + vfs::CurrentDirectory();
  MkShowMessage(text + ".");
}

void MkVAREKApp::ShowOption(const std::string& text) {
  MkShowMessage("unknown option " + text + "\nA file whose name starts with \"-\" opens when \"" +
                kEndOfOptions + "\" stands before it.");
}

void MkVAREKApp::ReadConfiguration() {
  // Used only to work out the path in the program's directory; the reading is done by another
  // object.
  MkStyleFile probe;
  probe.SetFileInProgramDir(kConfigFile);
  ReadConfigurationFrom(probe.GetPath());
}

void MkVAREKApp::ReadConfigurationFrom(const std::string& path) {
  // A fresh list for each reading, so names from an earlier one do not pile up. Without a file it
  // stays empty and HasConfigName finds nothing.
  m_configNames = MkMake<MkIList>();
  ConfigurationTarget target(*this);
  // Plain names land in the list, which outlives this call, and settings go to the target, which
  // is needed only while loading.
  MkStyleFile file(m_configNames.get(), &target);
  file.SetPath(path);
  if (file.Exists()) file.Load();
}

void MkVAREKApp::StopEventLoop() {
  if (m_kit) m_kit->Stop();
}

void MkVAREKApp::AboutCommand(std::int32_t command) {
  if (command == MkCmd::kAboutOpen) {
    // One dialog serves both as the splash and as the About window: it is made on the first open,
    // and a later open shows the same one again and brings it to the front.
    if (!m_about) {
      m_about = MkMake<MkAboutDialog>();
      m_about->Setup(nullptr, this);
      m_about->Show();
    } else {
      m_about->Show();
      m_about->BringToFront();
    }
  } else if (command == MkCmd::kAboutClose) {
    if (m_about) m_about->Close();  // kept until the application goes
  }
}

void MkVAREKApp::AttachToMainWindow(vdialog* window) {
  if (window && m_mainWindow) window->SetLeader(m_mainWindow.get());
}

void MkVAREKApp::SetCommandTarget(MkVControl* controller) {
  // Compared before the assignment; the view settings are shown again only when the target really
  // changes, not each time the same window is activated.
  const bool changed = m_target != controller;
  m_target = controller;
  if (changed) ShowViewSettings();
}

void MkVAREKApp::ClearCommandTarget(MkVControl* controller) {
  // A controller that has already lost its place cannot clear the one that followed it.
  if (m_target == controller) m_target = nullptr;
}

void MkVAREKApp::AddChildWindow(vdialog* window) {
  if (m_mainWindow) m_mainWindow->AddChildWindow(window);
}

void MkVAREKApp::RemoveChildWindow(vdialog* window) {
  if (m_mainWindow) m_mainWindow->RemoveChildWindow(window);
}

void MkVAREKApp::ShowWindowFromMenu(std::int32_t number) {
  // The number may be stale or its entry may hold something other than a window; both end in null
  // and nothing happens.
  MkItem* entry = m_windows ? m_windows->ItemForNumber(number) : nullptr;
  auto* window = entry ? vcast<vdialog>(entry->GetObject()) : nullptr;
  if (!window) return;  // the menu was rebuilt meanwhile
  window->Open();
  window->Raise();
}

void MkVAREKApp::InstallMenuCommands(std::int32_t kind, vcommandDictionary* commands) {
  // Keeps the index inside the array: kWindows has slot 0, and the other kinds follow up to
  // kInsert.
  if (kind < MkSSMenu::kWindows || kind > MkSSMenu::kInsert) return;
  vcommandDictionary*& installed = m_menuCommands[kind - MkSSMenu::kWindows];
  // The old dictionary must leave the command space before its pointer is overwritten, or it could
  // no longer be found for removal. Nothing is deleted here, so the dictionaries stay with their
  // owner.
  if (m_kit && installed) m_kit->GetCommandSpace().RemoveCommands(installed);
  installed = commands;
  if (m_kit && commands) m_kit->GetCommandSpace().AddCommands(commands);
}

vcommandDictionary* MkVAREKApp::GetMenuCommands(std::int32_t kind) const {
  if (kind < MkSSMenu::kWindows || kind > MkSSMenu::kInsert) return nullptr;
  return m_menuCommands[kind - MkSSMenu::kWindows];
}

vresource MkVAREKApp::FindResource(vname name) const {
  // A dialog hides any other resource of the same name.
  if (vresource found = m_dialogs.Find(name)) return found;
  return m_resources.Find(name);
}

bool MkVAREKApp::IsCompatibleVersion(const MkVersion* version) const {
  // With no version of its own, as before Init or after Destroy, the application accepts any.
  return m_version ? m_version->IsCompatible(version) : true;
}

bool MkVAREKApp::HasConfigName(std::string_view name) const {
  if (!m_configNames) return false;
  // Positions count from 1. Entries without a name are passed over, and the comparison is exact,
  // including upper and lower case.
  for (std::int32_t i = 1; i <= m_configNames->Count(); ++i) {
    const std::string* text = m_configNames->NameAt(i);
    if (text && *text == name) return true;
  }
  return false;
}

std::string MkVAREKApp::NewUniqueId() {
  // Eight hex digits and the closing zero: 255 becomes "000000ff".
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(m_nextId));
  ++m_nextId;
  // When the counter comes round to 0 it starts again at the first id, so 0 is not handed out.
  if (m_nextId == 0) m_nextId = MkShellQueries::kFirstUniqueId;
  return text;
}

std::string MkVAREKApp::NewUntitledName() {
  static std::uint16_t counter = 1;  // over the whole process
  // The first name is "UnTitled1". The counter has 16 bits, so "UnTitled65535" is followed by
  // "UnTitled0", and a second application object in the same process carries on counting.
  return "UnTitled" + std::to_string(counter++);
}
