// Arbitrary bytes as a user's edits of a real DocBook document, on the offscreen platform: the
// application started as the program starts it, the test material's DocBook example opened by
// File > Open, then commands drawn from the input, each picked from the menu bar as the user picks
// it (or typed and keyed at the main window): moves, Elements and Insert picks, create next and
// child, merge, split, cut, copy, paste, clear, select all, typing, undo, and the document closed
// and opened again with the clipboard kept. After every command: no
// crash, hang or leak, and Generate > XML writes the document; where the command changed what is
// written and Undo can be picked, Undo gives back what was written before it and Undo again what
// was written after it. With VAREK_FUZZ_EDIT_READBACK set, a command of the input's may ask that
// the XML written then, opened as the editor opens an .xml file and written again, give the same
// text. No URL is fetched; every
// question is answered no, every dialog cancelled.
//
// The example's DTD takes seconds to read in this build: the example is read once, saved by Save
// As in the editor's own format, and each input opens that file by File > Open, as a user opens
// a document saved so. Reading the XML back reads the DTD again, and on a loaded machine takes
// longer than the fuzzer's time limit: it is asked for, and then at most once an input.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkStyleQueries.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vevent.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vsimulate.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"

namespace {

// The test material: Debian's DocBook example and the DTD its public identifier names.
constexpr const char* kExample = "/usr/share/doc/docbook-xml/examples/test-4.5.xml";
constexpr const char* kDocBookId = "-//OASIS//DTD DocBook XML V4.5//EN";
constexpr const char* kDocBookDTD = "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd";

// The commands an input draws from, at most this many an input: a command costs a Generate and
// maybe two Undos, and the fuzzer's time limit applies to each input.
constexpr std::size_t kMaxCommands = 24;

// The application as the program's, without a configuration file and without a loop to stop.
class FuzzApp : public MkVAREKApp {
 public:
  void ReadConfiguration() override { ReadConfigurationFrom(std::string()); }
  void StopEventLoop() override {}
};

// A chooser is answered with `chosen` (the file to open, the file to write); every question is
// answered no and every dialog cancelled.
class EditInteraction : public fuzzsupport::SilentInteraction {
 public:
  std::optional<std::string> ChooseFile(const vchooserRequest&) override {
    if (chosen.empty()) return std::nullopt;
    return chosen;
  }
  std::string chosen;
};

EditInteraction g_interaction;
FuzzApp* g_app = nullptr;
std::string g_folder;
std::string g_saved;      // the example in the editor's own format
bool g_readBack = false;  // VAREK_FUZZ_EDIT_READBACK set

void Settle() {
  vsimulate::Idle();
  for (int i = 0; i < 5 && !veventQueue::Main().IsEmpty(); ++i) veventQueue::Main().Drain();
  vsimulate::Idle();
}

// A title as the user reads it: without "&", the accelerator and a trailing "...", in lower case.
std::string Plain(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (c == '\t') break;
    if (c == '&') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

vmenu* MenuTitled(std::string_view title) {
  vmenubar* bar = g_app->GetMainWindow()->GetMenuBar();
  for (int i = 0; bar && i < bar->GetMenuCount(); ++i)
    if (vmenu* menu = bar->GetMenuAt(i); menu && Plain(menu->GetTitle()) == title) return menu;
  return nullptr;
}

// The item of a menu (and of its submenus, titles in order) the user names.
vmenuItem* Item(std::initializer_list<std::string_view> titles) {
  auto name = titles.begin();
  vmenu* menu = MenuTitled(*name++);
  vmenuItem* found = nullptr;
  for (; menu && name != titles.end(); ++name) {
    found = nullptr;
    for (int i = 0; i < menu->GetItemCount() && !found; ++i)
      if (vmenuItem* item = menu->GetItemAt(i);
          item && !item->IsSeparator() && Plain(item->GetTitle()) == *name)
        found = item;
    menu = found ? found->GetSubmenu() : nullptr;
  }
  return found;
}

bool Pick(vmenuItem* item) {
  if (!item || !item->IsPickable()) return false;
  vsimulate::Pick(*item);
  Settle();
  return true;
}

bool Pick(std::initializer_list<std::string_view> titles) {
  return Pick(Item(titles));
}

// The pickable items of a menu that list no submenu, its submenus' included.
void Leaves(vmenu* menu, std::vector<vmenuItem*>& out) {
  for (int i = 0; menu && i < menu->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetItemAt(i);
    if (!item || item->IsSeparator()) continue;
    if (item->GetSubmenu())
      Leaves(item->GetSubmenu(), out);
    else if (item->IsPickable())
      out.push_back(item);
  }
}

// Picks the nth pickable item of a dynamic menu (Elements, Insert), counted round.
bool PickNth(std::string_view title, std::uint8_t nth) {
  std::vector<vmenuItem*> items;
  Leaves(MenuTitled(title), items);
  return !items.empty() && Pick(items[nth % items.size()]);
}

// File > Generate > XML into the folder: what was written.
std::string GenerateXML() {
  const std::string path = g_folder + "/generated.xml";
  std::remove(path.c_str());
  g_interaction.chosen = path;
  const bool picked = Pick({"file", "generate", "xml"});
  g_interaction.chosen.clear();
  if (!picked) {
    std::fprintf(stderr, "File > Generate > XML cannot be picked\n");
    std::abort();
  }
  if (!vfs::Exists(path)) {
    std::fprintf(stderr, "File > Generate > XML wrote nothing\n");
    std::abort();
  }
  return vfs::ReadWhole(path);
}

[[noreturn]] void Fail(const char* what, const std::string& commands, const std::string& expected,
                       const std::string& written) {
  std::fprintf(stderr, "%s\ncommands: %s\nexpected:\n%s\nwritten:\n%s\n", what, commands.c_str(),
               expected.c_str(), written.c_str());
  std::abort();
}

// The text without the line ends after the document element: the one a file ends with is kept
// as read and written as a carriage return, which a parse drops after the document element.
std::string_view WithoutLastLineEnds(std::string_view xml) {
  while (!xml.empty() && (xml.back() == '\r' || xml.back() == '\n')) xml.remove_suffix(1);
  return xml;
}

// The XML written, opened as the editor opens an .xml file and written again, is the same.
void CheckReadsBack(const std::string& xml, const std::string& commands) {
  const std::string path = g_folder + "/readback.xml";
  fuzzsupport::WriteInput(path, reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size());
  MkOwner<MkMultiFile> opened(MkMultiFile::NewFileForType(MkFileTypeCode::kXMLText));
  if (!opened) std::abort();
  opened->SetFileSpec(path);
  try {
    opened->Load();
  } catch (const vargumentError& error) {
    Fail("the XML written does not open", commands, xml, error.what());
  }
  auto* editor = vcast<MkEditorFile>(opened.get());
  MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
  if (!document || !document->GetRootUnit())
    Fail("the XML written does not read as a document", commands, xml, "");
  if (document->GetDTDModel()) {
    MkEddMgr manager(document->GetDTDModel());
    document->GetRootUnit()->BindDefinitions(&manager);
  }
  g_interaction.chosen = g_folder + "/again.xml";
  editor->Generate(MkOutputCode::kXML, nullptr, nullptr);
  g_interaction.chosen.clear();
  const std::string again = vfs::ReadWhole(g_folder + "/again.xml");
  if (WithoutLastLineEnds(again) != WithoutLastLineEnds(xml))
    Fail("the XML written, read and written again, differs", commands, xml, again);
}

// Closes every document unsaved: the typing committed and the files told they are saved.
void CloseAll() {
  for (std::int32_t i = 1; i <= g_app->SubControlCount(); ++i) {
    auto* document = dynamic_cast<MkMultiFileDoc*>(g_app->SubControlAt(i));
    if (!document) continue;
    if (MkEditMgrVCtrl* editor = document->GetEditManager()) editor->Machine(MkCmd::kCommitTyping);
    for (MkFileRef* reference : document->GetFileRefs())
      if (MkMultiFile* file = reference ? reference->GetFile() : nullptr) file->NotifySaved();
  }
  if (!g_app->CloseAll()) {
    std::fprintf(stderr, "the documents would not close\n");
    std::abort();
  }
  Settle();
}

// File > Open of the example saved in the editor's format.
void OpenExample() {
  g_interaction.chosen = g_saved;
  const std::int32_t before = g_app->SubControlCount();
  Pick({"file", "open"});
  g_interaction.chosen.clear();
  if (g_app->SubControlCount() <= before) {
    std::fprintf(stderr, "the example saved in the editor's format did not open\n");
    std::abort();
  }
}

// What a command byte does; the byte after it, where it takes one, chooses among items or keys.
enum Op : std::uint8_t {
  kStepIn,
  kStepOut,
  kNextSame,
  kPreviousSame,
  kNextText,
  kPreviousText,
  kCycle,
  kKey,
  kElements,
  kInsert,
  kCreateNext,
  kCreateChild,
  kMergeUp,
  kMergeDown,
  kSplitParent,
  kCut,
  kCopy,
  kPaste,
  kClear,
  kSelectAll,
  kType,
  kUndo,
  kReadBack,
  kReopen,
  kOpCount
};

constexpr const char* kKeys[] = {"Up",  "Down",   "Left",      "Right",  "Home",
                                 "End", "Return", "Backspace", "Delete", "Tab"};

// Runs the command at `at` (moving past it and its argument); a short name of it is added to
// `log`. False when the input holds no more commands.
bool RunCommand(const std::uint8_t*& at, const std::uint8_t* end, std::string& log, bool& readBack,
                bool& reopened) {
  if (at >= end) return false;
  const std::uint8_t op = *at++ % kOpCount;
  auto argument = [&]() -> std::uint8_t { return at < end ? *at++ : 0; };
  auto note = [&](const std::string& name) { log += (log.empty() ? "" : ", ") + name; };
  switch (op) {
    case kStepIn:
      note("step in");
      Pick({"structure", "step in"});
      break;
    case kStepOut:
      note("step out");
      Pick({"structure", "step out"});
      break;
    case kNextSame:
      note("next same");
      Pick({"structure", "next same"});
      break;
    case kPreviousSame:
      note("previous same");
      Pick({"structure", "previous same"});
      break;
    case kNextText:
      note("next text");
      Pick({"structure", "next text"});
      break;
    case kPreviousText:
      note("previous text");
      Pick({"structure", "previous text"});
      break;
    case kCycle:
      note("cycle");
      Pick({"structure", "cycle"});
      break;
    case kKey: {
      const char* key = kKeys[argument() % std::size(kKeys)];
      note(std::string("key ") + key);
      if (std::optional<vkeystroke> stroke = vkeystroke::FromText(key))
        vsimulate::Key(*g_app->GetMainWindow(), *stroke);
      Settle();
      break;
    }
    case kElements: {
      const std::uint8_t nth = argument();
      note("elements " + std::to_string(nth));
      PickNth("elements", nth);
      break;
    }
    case kInsert: {
      const std::uint8_t nth = argument();
      note("insert " + std::to_string(nth));
      PickNth("insert", nth);
      break;
    }
    case kCreateNext:
      note("create next");
      Pick({"structure", "create next"});
      break;
    case kCreateChild:
      note("create child");
      Pick({"structure", "create child"});
      break;
    case kMergeUp:
      note("merge up");
      Pick({"structure", "merge up"});
      break;
    case kMergeDown:
      note("merge down");
      Pick({"structure", "merge down"});
      break;
    case kSplitParent:
      note("split parent");
      Pick({"structure", "split parent"});
      break;
    case kCut:
      note("cut");
      Pick({"edit", "cut"});
      break;
    case kCopy:
      note("copy");
      Pick({"edit", "copy"});
      break;
    case kPaste:
      note("paste");
      Pick({"edit", "paste"});
      break;
    case kClear:
      note("clear");
      Pick({"edit", "clear"});
      break;
    case kSelectAll:
      note("select all");
      Pick({"edit", "select all"});
      break;
    case kType: {
      // One to four characters of the input's, markup's own among them.
      std::string text;
      for (std::uint8_t n = argument() % 4 + 1; n > 0 && at < end; --n) {
        const char c = static_cast<char>(*at++ % 95 + 32);
        text += c;
      }
      note("type \"" + text + "\"");
      vsimulate::Type(*g_app->GetMainWindow(), text);
      Settle();
      break;
    }
    case kUndo:
      note("undo");
      Pick({"edit", "undo"});
      break;
    case kReadBack:
      readBack = true;
      break;
    case kReopen:
      // The document closed unsaved and opened again, as a user does between two documents:
      // what the clipboard holds stays.
      note("reopen");
      CloseAll();
      OpenExample();
      reopened = true;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// fontconfig, through Qt's font lookup, keeps a few blocks of its configuration to the end of the
// process: third-party, as tests/lsan.supp says.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (::access(kExample, R_OK) != 0 || ::access(kDocBookDTD, R_OK) != 0) {
    std::fprintf(stderr, "fuzz_edit needs the test material: %s and %s\n", kExample, kDocBookDTD);
    std::exit(2);
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("QT_LOGGING_RULES", "*=false", 1);
  vinteractInstall(&g_interaction);
  vapplication::StartHeadless(*argc, *argv);
  vinteractInstall(&g_interaction);  // in place of the screen's, which the start installs
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  g_readBack = std::getenv("VAREK_FUZZ_EDIT_READBACK") != nullptr;
  g_folder = fuzzsupport::TempFolder("edit");
  for (const char* name : {"/catalog", "/generated.xml", "/readback.xml", "/again.xml"})
    fuzzsupport::RemoveAtExit(g_folder + name, false);
  g_app = new FuzzApp();
  g_app->Init();
  MkVAREKApp::SetInstance(g_app);
  g_app->StartUp();
  vinteractInstall(&g_interaction);
  g_app->CreateManagers();
  const std::string catalog = g_folder + "/catalog";
  const std::string line = std::string("PUBLIC \"") + kDocBookId + "\" \"" + kDocBookDTD + "\"\r\n";
  fuzzsupport::WriteInput(catalog, reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
  if (!MkPubCatMgr::Global()) std::abort();
  MkPubCatMgr::Global()->OpenCatalogAt(catalog);
  g_app->GetMainWindow()->Open();
  Settle();
  // The example read once, and saved in the editor's own format (the markup preference off).
  g_interaction.chosen = kExample;
  Pick({"file", "open"});
  if (g_app->SubControlCount() < 1) {
    std::fprintf(stderr, "the DocBook example did not open\n");
    std::abort();
  }
  g_saved = g_folder + "/example.vko";
  fuzzsupport::RemoveAtExit(g_saved, false);
  if (MkStyleMgr* styles = MkStyleMgr::Instance())
    styles->SetOptions(styles->GetOptions() & ~MkStyleQueries::kOptionSaveAsMarkup);
  g_interaction.chosen = g_saved;
  Pick({"file", "save as"});
  g_interaction.chosen.clear();
  if (!vfs::Exists(g_saved)) {
    std::fprintf(stderr, "the DocBook example was not saved in the editor's format\n");
    std::abort();
  }
  CloseAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input starts from an empty clipboard: what an input before cut must not reach this one,
  // or a finding would not come again when its input runs alone.
  if (MkExportMgr* exports = MkExportMgr::Instance()) {
    exports->SetClipUnit(nullptr);
    exports->SetClipRef(nullptr);
  }
  OpenExample();
  std::string commands;
  std::string xml = GenerateXML();
  const std::uint8_t* at = data;
  const std::uint8_t* end = data + size;
  bool readBack = false;
  bool readBackDone = false;
  for (std::size_t n = 0; n < kMaxCommands; ++n) {
    bool reopened = false;
    if (!RunCommand(at, end, commands, readBack, reopened)) break;
    const std::string after = GenerateXML();
    // A document opened again has no command of its own to undo.
    if (!reopened && after != xml && Item({"edit", "undo"}) && Item({"edit", "undo"})->IsPickable()) {
      Pick({"edit", "undo"});
      const std::string undone = GenerateXML();
      if (undone == after && after != xml)
        Fail("Undo changed nothing after the command", commands, xml, undone);
      if (undone != xml) Fail("Undo did not give back the XML before the command", commands, xml, undone);
      if (!Pick({"edit", "undo"})) Fail("Undo cannot be picked again after an Undo", commands, after, undone);
      const std::string redone = GenerateXML();
      if (redone != after)
        Fail("Undo again did not give back the XML after the command", commands, after, redone);
    }
    xml = after;
    if (readBack && g_readBack && !readBackDone) {
      CheckReadsBack(xml, commands);
      readBack = false;
      readBackDone = true;
    }
  }
  CloseAll();
  return 0;
}
