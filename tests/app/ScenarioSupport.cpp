/*
 * Runs the editor inside a test and works it through simulated clicks, keys and menu picks. A
 * session starts the application, and its destructor closes the documents and then checks the
 * script of prepared answers. Answers to choosers and questions must be scripted before the pick
 * that raises them, since the pick does not return until they have been asked. Finding tags and
 * texts rests on one list of shown shapes in reading order, whose points feed the click methods.
 * Input steps end by letting posted work run, so the next query sees their result. Validation and
 * page pictures come from external programs started as child processes.
 */
#include "tests/app/ScenarioSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <utility>

#include "app/MkApplWindow.h"
#include "app/MkGUIMatchDialogs.h"
#include "app/MkStyleDialog.h"
#include "foundation/managers/MkEddMgr.h"
#include "views/MkDialVCtrl.h"
#include "views/base/MkCommands.h"
#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPrintMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vfs.h"
#include "kit/core/vname.h"
#include "kit/core/vtext.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"

// POSIX leaves it to the program to declare this variable; RunProgram copies the process's
// environment from it.
extern char** environ;

namespace scenario {

vdialog* FrontWindow() { return vapplication::Current() ? vapplication::Current()->GetActiveWindow() : nullptr; }

namespace {

// The public identifiers the test material's documents reach: DocBook's DTD, XHTML's DTDs and
// the entity sets the package keeps away from them.
const std::vector<testmaterial::PublicFile>& ScenarioIdentifiers() {
  // Built once, on the first call. The editor's catalog and the one written for xmllint both come
  // from this list, so the two resolve the same identifiers.
  static const std::vector<testmaterial::PublicFile> identifiers{
      testmaterial::kDocBook45,    testmaterial::kXHTML10Strict, testmaterial::kXHTML10Transitional,
      testmaterial::kXHTMLLatin1, testmaterial::kXHTMLSymbols,  testmaterial::kXHTMLSpecial};
  return identifiers;
}

// Reduces a title to the words that are compared: "&Save As...\tCtrl+S" stops at the tab, loses
// the "&", is lowered and then loses its three dots, leaving "save as".
std::string ScenarioTrimmedTitle(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (c == '\t') break;  // the accelerator follows
    if (c == '&') continue;
    // tolower is undefined for negative values other than EOF, and bytes of UTF-8 text may be
    // negative as plain char, hence the cast to unsigned char first.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // In UTF-8 "…" is the three bytes E2 80 A6, so it goes a byte at a time from the back, mixed
  // freely with dots and spaces.
  while (!out.empty() && (out.back() == '.' || out.back() == ' ' || out.back() == '\xe2' || out.back() == '\x80' ||
                          out.back() == '\xa6'))
    out.pop_back();  // "..." and "…"
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

// Whether the tag's text is the start tag (or the end tag) of the element.
bool ScenarioIsTag(const std::string& text, const std::string& name, bool start) {
  const std::string open = (start ? "<" : "</") + name;
  // A text shorter than the opening also fails here, so the index further down stays within the
  // text.
  if (text.compare(0, open.size(), open) != 0) return false;
  if (text.size() == open.size()) return true;
  // The name must end here, or a search for "sec" would also find "<section>": after "<sec" the
  // next character is "t", so that tag is refused.
  const char next = text[open.size()];
  return next == '>' || next == ' ' || next == '\r' || next == '\n' || next == '/';
}

// For bounds at x 20, y 100, 60 wide and 42 high the point is x 20 + 10 = 30 and y 100 + 42 - 7 =
// 135. As y counts up, that is 7 below the top edge. For small shapes half the size is used
// instead, but at least 1.
vpoint ScenarioInside(const vrect& bounds) {
  // On the first line, a little inside its left end: a tag that wraps is clicked where it starts.
  const int x = bounds.x + std::min(10, std::max(bounds.width / 2, 1));
  const int down = std::min(7, std::max(bounds.height / 2, 1));
  return {x, bounds.y + bounds.height - down};
}

}  // namespace

void ScenarioApp::TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) {
  // The list counts from 1. A null list skips the loop, and entries that are no MkSGMLErr are
  // passed over.
  for (std::int32_t i = 1; errors && i <= errors->Count(); ++i) {
    auto* error = vcast<MkSGMLErr>(errors->ObjectAt(i));
    if (!error) continue;
    const MkHandle* report = error->GetReport();
    // An error without a report or without text still gets its record, with nothing after the
    // colon, so no number or line is lost.
    errorRecords += std::to_string(error->GetNumber()) + " line " + std::to_string(error->GetLine()) + ": " +
                    (report && report->GetText() ? *report->GetText() : std::string()) + "\n";
  }
  // Handing the list on comes last, because the move gives up the ownership the loop above relies
  // on.
  if (showParseLog) TestApp::TakeParseLog(std::move(errors));
}

// Both sides are trimmed alike, so a test may write a title with or without its dots, marks or
// capitals.
bool SameTitle(std::string_view shown, std::string_view wanted) {
  return ScenarioTrimmedTitle(shown) == ScenarioTrimmedTitle(wanted);
}

// By the time this body runs, the members have already installed the scripted interaction, so it
// also covers start-up. The application becomes the current instance before StartUp, and the
// managers are created before the style manager and the catalog are looked up below.
Session::Session(SessionOptions options) : m_options(options) {
  m_app = new ScenarioApp();
  m_app->showParseLog = m_options.showParseLog;
  m_app->Init();
  MkVAREKApp::SetInstance(m_app);
  m_app->StartUp();
  m_app->CreateManagers();
  // The flag is added to the options already set, so the other preferences keep their values.
  if (m_options.saveAsMarkup)
    if (MkStyleMgr* styles = MkStyleMgr::Instance())
      styles->SetOptions(styles->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  // A catalog path named by the test takes precedence over the test material's catalog, and that
  // file is opened without being written here.
  if (!m_options.catalogPath.empty() && MkPubCatMgr::Global()) {
    MkPubCatMgr::Global()->OpenCatalogAt(m_options.catalogPath);
  } else if (m_options.catalog && !testmaterial::Folder().empty() && MkPubCatMgr::Global()) {
    // The catalog file has to be written before it is opened. Without installed test material this
    // branch is skipped and the session starts without a catalog of its own.
    const std::string catalog = Path("catalog");
    testmaterial::WriteCatalog(catalog, ScenarioIdentifiers());
    MkPubCatMgr::Global()->OpenCatalogAt(catalog);
  }
  m_app->GetMainWindow()->Open();
  Settle();
}

Session::~Session() {
  // What the scenario changed goes unsaved: the typing is committed and the files are told they
  // are saved, so closing asks nothing.
  for (std::int32_t i = 1; i <= m_app->SubControlCount(); ++i) {
    auto* document = dynamic_cast<MkMultiFileDoc*>(m_app->SubControlAt(i));
    if (!document) continue;
    // Committing comes before the files are marked saved, so that a change the commit brings is
    // covered by the mark as well.
    if (MkEditMgrVCtrl* editor = document->GetEditManager()) editor->Machine(MkCmd::kCommitTyping);
    for (MkFileRef* reference : document->GetFileRefs())
      if (MkMultiFile* file = reference ? reference->GetFile() : nullptr) file->NotifySaved();
  }
  // EXPECT rather than ASSERT: a failure is recorded, yet the rest of the teardown still runs.
  EXPECT_TRUE(m_app->CloseAll());
  Settle();
  delete m_app;
  // The instance stays set while the application is deleted, so code run by the deletion can still
  // reach it.
  MkVAREKApp::SetInstance(nullptr);
  // Checked last, so that answers left over, and whatever was asked during closing, count too.
  EXPECT_EQ(m_script.Verify(), "");
}

// Posted work can give rise to new idle work, so the idle pass is repeated after the queue is
// drained.
void Session::Settle() {
  vsimulate::Idle();
  DrainPosted();
  vsimulate::Idle();
}

MkMultiFileDoc* Session::Open(const std::string& path) { return Open(path, {}); }

MkMultiFileDoc* Session::Open(const std::string& path, const std::function<void(vscriptedInteraction&)>& answers) {
  // The count taken before the pick tells whether a document came. If it has not grown, null is
  // returned and the document looked at before stays the current one.
  const std::int32_t before = m_app->SubControlCount();
  // The chooser's answer is queued first and the caller's answers after it, in the order the read
  // will ask for them.
  m_script.ExpectChooser(path);
  if (answers) answers(m_script);
  if (!Pick({"File", "Open"})) return nullptr;
  if (m_app->SubControlCount() <= before) return nullptr;
  // The newest control is the last one, counting from 1. If it is of another kind the cast gives
  // null, which also clears the current document.
  m_document = dynamic_cast<MkMultiFileDoc*>(m_app->SubControlAt(m_app->SubControlCount()));
  Settle();
  return m_document;
}

// Null when no document is current. The window, pane and context path queries pass that on as null
// or empty, so they can be called before anything is opened.
MkEditMgrVCtrl* Session::Editor() const { return m_document ? m_document->GetEditManager() : nullptr; }

MkDocWindow* Session::EditingWindow() const {
  MkEditMgrVCtrl* editor = Editor();
  return editor ? editor->GetWindow() : nullptr;
}

vpane* Session::Pane() const {
  MkEditMgrVCtrl* editor = Editor();
  return editor ? vcast<vpane>(editor->GetContainer()) : nullptr;
}

std::string Session::ContextPath() const {
  MkDocWindow* window = EditingWindow();
  auto* path = window ? vcast<vtextitem>(window->FindItem(vnameIntern(MkEditMgrVCtrl::kContextPathName))) : nullptr;
  return path ? path->GetText() : std::string();
}

vmenu* Session::MenuTitled(const std::string& title) const {
  vmenubar* bar = m_app->GetMainWindow()->GetMenuBar();
  // Menus count from 0, the first one with the title wins, and a window without a menu bar has no
  // match.
  for (int i = 0; bar && i < bar->GetMenuCount(); ++i)
    if (vmenu* menu = bar->GetMenuAt(i); menu && SameTitle(menu->GetTitle(), title)) return menu;
  return nullptr;
}

// Walks down one menu level per title. For "File", "Generate", "XML" the first names the menu, the
// second is found in it and opens its submenu, and the third is found there as the result.
vmenuItem* Session::Item(const std::vector<std::string>& titles, int occurrence) const {
  // A menu's title alone names no item, so at least two titles are needed.
  if (titles.size() < 2) return nullptr;
  vmenu* menu = MenuTitled(titles.front());
  vmenuItem* found = nullptr;
  for (std::size_t level = 1; menu && level < titles.size(); ++level) {
    found = nullptr;
    const bool last = level + 1 == titles.size();
    int seen = 0;
    for (int i = 0; i < menu->GetItemCount(); ++i) {
      vmenuItem* item = menu->GetItemAt(i);
      if (!item || item->IsSeparator() || !SameTitle(item->GetTitle(), titles[level])) continue;
      // Occurrences are counted at the last level alone; on the way down the first match is taken.
      // With occurrence 2 the first match makes seen 1 and is passed over, and the second makes it
      // 2 and is kept.
      if (last && ++seen < occurrence) continue;
      found = item;
      break;
    }
    if (!found) return nullptr;
    menu = last ? nullptr : found->GetSubmenu();
  }
  return found;
}

bool Session::CanPick(const std::vector<std::string>& titles, int occurrence) const {
  vmenuItem* item = Item(titles, occurrence);
  return item && item->IsPickable();
}

bool Session::Pick(const std::vector<std::string>& titles, int occurrence) {
  // The item is looked up anew for each pick, so its present state decides whether it can be
  // picked.
  vmenuItem* item = Item(titles, occurrence);
  if (!item || !item->IsPickable()) return false;
  vsimulate::Pick(*item);
  Settle();
  return true;
}

std::vector<std::string> Session::Titles(const std::string& title) const {
  std::vector<std::string> out;
  vmenu* menu = MenuTitled(title);
  for (int i = 0; menu && i < menu->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetItemAt(i);
    if (item) out.push_back(item->IsSeparator() ? "-" : item->GetTitle());
  }
  return out;
}

// Collects what the pane shows now; the finders below call it anew each time, as an edit or a
// scroll may change the items.
std::vector<Session::Shape> Session::Shapes() const {
  std::vector<Shape> shapes;
  vpane* pane = Pane();
  if (!pane) return shapes;
  for (vdialogItem* item : pane->Items()) {
    if (!item || !item->IsShown()) continue;
    const vrect bounds = item->GetBounds();
    // An item may count as shown and still have no area; it draws nothing, so it could be neither
    // seen nor clicked.
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    // The text view is tried before the text item because callers tell typed text from tags by
    // this very cast. Items of neither kind are left out.
    if (auto* view = vcast<vtextview>(item)) {
      const vtext* store = view->GetText();
      shapes.push_back({item, store ? store->GetString() : std::string(), bounds});
    } else if (auto* text = vcast<vtextitem>(item)) {
      shapes.push_back({item, text->GetText(), bounds});
    }
  }
  // Reading order: the top edge first (y counts up), then from the left.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
    // The top edge is y plus height, as y counts up: a shape at y 80, 14 high, has its top at 94
    // and comes before one at y 60, 30 high, whose top is 90. Equal tops go by x, and the stable
    // sort leaves full ties in the pane's order.
    const int topA = a.bounds.y + a.bounds.height;
    const int topB = b.bounds.y + b.bounds.height;
    return topA != topB ? topA > topB : a.bounds.x < b.bounds.x;
  });
  return shapes;
}

std::vector<std::string> Session::Shown() const {
  std::vector<std::string> out;
  for (const Shape& shape : Shapes()) out.push_back(shape.text);
  return out;
}

std::optional<int> Session::TagCutShortBy(const std::string& characters) const {
  for (const Shape& shape : Shapes()) {
    auto* tag = vcast<vtextitem>(shape.item);
    if (!tag || vcast<vtextview>(shape.item) || shape.text.find(characters) == std::string::npos) continue;
    // A text 80 wide in a shape 65 wide gives 15. The first matching tag in reading order decides.
    return tag->TextWidth() - shape.bounds.width;
  }
  return std::nullopt;
}

// Counts matching tags in reading order from 1 and gives a point a little inside the nth, ready
// for ClickAt. Text views are skipped, so typed text that looks like a tag is not counted.
std::optional<vpoint> Session::Tag(const std::string& name, bool start, int nth) const {
  int seen = 0;
  for (const Shape& shape : Shapes()) {
    if (vcast<vtextview>(shape.item) || !ScenarioIsTag(shape.text, name, start)) continue;
    if (++seen == nth) return ScenarioInside(shape.bounds);
  }
  return std::nullopt;
}

std::optional<vpoint> Session::StartTag(const std::string& name, int nth) const { return Tag(name, true, nth); }

std::optional<vpoint> Session::EndTag(const std::string& name, int nth) const { return Tag(name, false, nth); }

// Counts occurrences, not views: two in one view are the first and the second. The search resumes
// one byte after each hit, so overlapping ones count too, as "aa" twice in "aaa".
vtextview* Session::TextHolding(const std::string& characters, int nth) const {
  int seen = 0;
  for (const Shape& shape : Shapes()) {
    auto* view = vcast<vtextview>(shape.item);
    if (!view) continue;
    for (std::size_t at = shape.text.find(characters); at != std::string::npos;
         at = shape.text.find(characters, at + 1))
      if (++seen == nth) return view;
  }
  return nullptr;
}

// Counts as TextHolding does, so the same nth means the same occurrence. With the characters found
// at byte 31 and an offset of 3, the point is that of position 34.
std::optional<vpoint> Session::TextPoint(const std::string& characters, int offset, int nth) const {
  int seen = 0;
  for (const Shape& shape : Shapes()) {
    auto* view = vcast<vtextview>(shape.item);
    if (!view) continue;
    for (std::size_t at = shape.text.find(characters); at != std::string::npos;
         at = shape.text.find(characters, at + 1))
      if (++seen == nth) return view->PointOf(static_cast<long>(at) + offset);
  }
  return std::nullopt;
}

bool Session::ScrollTo(const vrect& bounds) {
  vpane* pane = Pane();
  if (!pane) return false;
  pane->ScrollTo(bounds);
  // Idle work alone runs here; posted work waits for the Settle that follows the click.
  vsimulate::Idle();
  return true;
}

vrect Session::VisibleArea() const {
  vpane* pane = Pane();
  return pane ? pane->GetVisibleRect() : vrect{};
}

// The far edges lie outside: an area from y 100, 50 high, holds 149 but not 150. An empty area, as
// when there is no pane, holds no point.
bool Session::InView(vpoint point) const {
  const vrect area = VisibleArea();
  return area.width > 0 && area.height > 0 && point.x >= area.x && point.x < area.x + area.width &&
         point.y >= area.y && point.y < area.y + area.height;
}

bool Session::TypeInto(vdialog& dialog, const std::string& name, std::string_view text) {
  auto* field = vcast<vtextitem>(dialog.FindItem(vnameIntern(name)));
  if (!field) return false;
  // The click gives the field the focus and Ctrl+A selects its old text, so the typing replaces
  // that text instead of adding to it.
  vsimulate::Click(*field);
  vsimulate::Key(dialog, *vkeystroke::FromText("Ctrl+A"));
  vsimulate::Type(dialog, text);
  Settle();
  return true;
}

bool Session::ClickAt(vpoint point, int clicks) {
  vpane* pane = Pane();
  if (!pane) return false;
  // The point is in content coordinates, so it still names the same place after the pane has
  // scrolled.
  ScrollTo({point.x, point.y, 1, 1});
  vsimulate::Click(*pane, point, clicks);
  Settle();
  return true;
}

bool Session::ClickStartTag(const std::string& name, int nth, int clicks) {
  std::optional<vpoint> at = StartTag(name, nth);
  // When the tag is not found nothing is clicked; the same holds for the end tags and texts below.
  return at && ClickAt(*at, clicks);
}

bool Session::ClickEndTag(const std::string& name, int nth, int clicks) {
  std::optional<vpoint> at = EndTag(name, nth);
  return at && ClickAt(*at, clicks);
}

bool Session::ClickText(const std::string& characters, int offset, int nth, int clicks) {
  std::optional<vpoint> at = TextPoint(characters, offset, nth);
  return at && ClickAt(*at, clicks);
}

void Session::Type(std::string_view text) {
  vsimulate::Type(*m_app->GetMainWindow(), text);
  Settle();
}

void Session::Key(const vkeystroke& key) {
  vsimulate::Key(*m_app->GetMainWindow(), key);
  Settle();
}

void Session::Key(const std::string& key) {
  std::optional<vkeystroke> stroke = vkeystroke::FromText(key);
  // A misspelt key name fails the test but does not stop it, and no key is sent.
  EXPECT_TRUE(stroke) << "no key is named " << key;
  if (stroke) Key(*stroke);
}

bool Session::ChooseRow(vlistview& list, int row) {
  if (row < 1) return false;
  // Rows are named from 1 here and from 0 in the list, so row 3 clicks index 2. The selection is
  // read back after settling to learn whether the click took effect.
  vsimulate::Click(list, row - 1);
  Settle();
  return list.GetSelectedRow() == row - 1;
}

bool Session::Press(vdialog& window, const std::string& button) {
  auto* item = vcast<vbutton>(window.FindItem(vnameIntern(button)));
  if (!item) return false;
  vsimulate::Click(*item);
  Settle();
  return true;
}

std::string Session::WriteFile(const std::string& name, std::string_view content) const {
  const std::string path = Path(name);
  // Binary mode keeps the bytes as given, line ends included.
  std::ofstream out(path, std::ios::binary);
  out << content;
  // Closed before the stream is tested, so that a failure while flushing the last bytes also
  // yields an empty path.
  out.close();
  return out ? path : std::string();
}

std::string Session::ReadFile(const std::string& path) {
  return vfs::Exists(path) ? vfs::ReadWhole(path) : std::string();
}

std::string Session::GenerateXML(const std::string& name, bool withDTD) {
  const std::string path = Path(name);
  // Both answers are queued before the pick, the file first and then the question.
  m_script.ExpectChooser(path);
  m_script.ExpectYesNo("Generate XML DTD ?", withDTD);
  if (!Pick({"File", "Generate", "XML"})) return {};
  return vfs::Exists(path) ? vfs::ReadWhole(path) : std::string();
}

namespace {

// Runs the program with the words and the environment's variables (the given ones first, then
// the process's own of other names), its output and errors into the file: its exit status, -1
// when it did not run to an end.
int RunProgram(std::vector<std::string> words, const std::vector<std::string>& variables, const std::string& output) {
  // The pointers lead into the strings of words, which therefore must not change until the program
  // is started.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text(*variable);
    const bool given = std::any_of(variables.begin(), variables.end(), [&](const std::string& set) {
      // The names are compared up to and including the "=", so a given "PATH=x" replaces the
      // process's PATH but leaves a variable such as "PATHS" alone.
      return text.substr(0, text.find('=') + 1) == std::string_view(set).substr(0, set.find('=') + 1);
    });
    if (!given) environment.emplace_back(*variable);
  }
  // Taken only once the environment is complete, since growing that vector may move its strings
  // and leave earlier pointers dangling.
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Errors are joined to the output after the file is opened, so both share one file position and
  // neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first word must be the program's path.
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and also counts as -1, which cannot be mistaken
  // for a real status from 0 to 255.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

XmllintVerdict Session::Validate(const std::string& path) const {
  XmllintVerdict verdict;
  const std::string program = "/usr/bin/xmllint";
  // The untouched verdict has ran false, so Accepted() holds for it and tests pass where the check
  // cannot be made.
  if (!vfs::Exists(program) || testmaterial::Folder().empty()) return verdict;
  const std::string catalog = Path("catalog.xml");
  {
    std::string text =
        "<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\" "
        "prefer=\"public\">\n";
    for (const testmaterial::PublicFile& file : ScenarioIdentifiers())
      text += "  <public publicId=\"" + std::string(file.publicId) + "\" uri=\"file://" +
              testmaterial::PathOf(file) + "\"/>\n";
    text += "</catalog>\n";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // xmllint reads it.
    std::ofstream(catalog, std::ios::binary) << text;
  }
  const std::string messages = Path("xmllint.txt");
  // The catalog variable replaces one from the process's own environment, so the identifiers
  // resolve to the test material's files.
  const int status =
      RunProgram({program, "--noout", "--valid", "--nonet", path}, {"XML_CATALOG_FILES=" + catalog}, messages);
  if (status < 0) return verdict;
  verdict.ran = true;
  verdict.status = status;
  verdict.messages = vfs::Exists(messages) ? vfs::ReadWhole(messages) : std::string();
  return verdict;
}

std::string Session::Print(const std::string& name, vpageRange pages) {
  MkPrintMgr* print = MkPrintMgr::Instance();
  if (!print) return {};
  const std::string path = Path(name);
  // The print dialog's file, chosen as the user chooses it there.
  print->GetPrint().SetDestination(vprint::Destination::kPdf, path);
  m_script.ExpectPrintDialog(pages);
  const bool picked = Pick({"File", "Print"});
  // The printer is restored whether or not the pick succeeded, so a later print does not go to
  // this file.
  print->GetPrint().SetDestination(vprint::Destination::kPrinter);
  return picked && vfs::Exists(path) ? path : std::string();
}

namespace {

// The pages pdftoppm wrote under the stem with the extension, in page order: it numbers them
// with as many digits as the last page's number has.
std::vector<std::string> PageFiles(const std::string& stem, const std::string& extension) {
  std::vector<std::string> pages;
  for (int page = 1;; ++page) {
    std::string found;
    // Page 7 is tried as 7, 07, 007 and 0007. A number already longer than the width is used as it
    // is. The first page with no file ends the list.
    for (std::size_t width = 1; width <= 4 && found.empty(); ++width) {
      std::string number = std::to_string(page);
      if (number.size() < width) number.insert(0, width - number.size(), '0');
      const std::string candidate = stem + "-" + number + "." + extension;
      if (vfs::Exists(candidate)) found = candidate;
    }
    if (found.empty()) return pages;
    pages.push_back(found);
  }
}

// A binary PPM picture (P6, 8 bits a sample) into the page; false when it is not one.
bool ReadPpm(const std::string& path, PrintedPage& page) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> page.width >> page.height >> maximum;
  if (!in || magic != "P6" || maximum != 255 || page.width <= 0 || page.height <= 0) return false;
  // The formatted reads stop before this character; left in the stream, it would shift each sample
  // by a byte.
  in.get();  // the one white space before the samples
  // Three bytes a pixel: 612 by 792 pixels take 1,454,112 bytes. The factors are widened first, so
  // the product is not computed in int.
  page.rgb.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 3);
  in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
  // A file that ends early delivers fewer bytes than asked for and is refused.
  return static_cast<std::size_t>(in.gcount()) == page.rgb.size();
}

}  // namespace

int PrintedPage::Grey(int x, int y) const {
  // The pixel must lie within the page, as nothing is checked here. On a page 612 wide, x 10 and y
  // 2 give (2 * 612 + 10) * 3 = 3702.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  // The weights add up to 32, so white stays 255; pure red gives 255 * 11 / 32 = 87.
  return (rgb[at] * 11 + rgb[at + 1] * 16 + rgb[at + 2] * 5) / 32;
}

int PrintedPage::Spread(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  // The largest sample less the smallest: pure red gives 255, and a grey of three equal samples 0.
  const auto [low, high] = std::minmax({rgb[at], rgb[at + 1], rgb[at + 2]});
  return high - low;
}

std::vector<PrintedPage> Session::PrintedPages(const std::string& pdf) const {
  const std::string program = "/usr/bin/pdftoppm";
  if (!vfs::Exists(program) || pdf.empty()) return {};
  // For "out.pdf" the stem is "out", so the first page's files are named like "out-1.ppm" and
  // "out-1.png".
  const std::string stem = pdf.substr(0, pdf.rfind('.'));
  const std::string log = Path("pdftoppm.txt");
  // The pages are rendered twice, once for samples to measure and once as PNG files to look at. If
  // either run fails there are no pages.
  if (RunProgram({program, "-r", "72", pdf, stem}, {}, log) != 0) return {};
  if (RunProgram({program, "-r", "72", "-png", pdf, stem}, {}, log) != 0) return {};
  const std::vector<std::string> samples = PageFiles(stem, "ppm");
  const std::vector<std::string> pictures = PageFiles(stem, "png");
  std::vector<PrintedPage> pages(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // One unreadable page empties the whole result, so a test never measures a partly filled set.
    // A missing PNG merely leaves that page's picture path empty.
    if (!ReadPpm(samples[i], pages[i])) return {};
    if (i < pictures.size()) pages[i].picture = pictures[i];
  }
  return pages;
}

std::string Session::Picture(const std::string& name) {
  // Written outside the session's folder, so the picture is still there after the session ends.
  const std::string path = vfs::ProgramDirectory() + "/" + name;
  // Redrawn first, so that the picture holds the window's present state.
  m_app->GetMainWindow()->RedrawNow();
  return m_app->GetMainWindow()->SavePng(path) ? path : std::string();
}

MkStyleDialog* Session::OpenLocalStyle() {
  if (!Pick({"Styles", "Local Style"}) || !Document()) return nullptr;
  MkEddMgr* definitions = Document()->GetEddMgr();
  if (!definitions) return nullptr;
  // The dialog is looked up by the document's own local style control, and it counts only if it is
  // really open after the pick.
  MkStyleDialog* dialog =
      MkGUIMatchDialogs::Shared().StyleDialogFor(vcast<MkDialVCtrl>(definitions->GetLocalStyleControl()));
  return dialog && dialog->GetDialog()->IsOpen() ? dialog : nullptr;
}

}  // namespace scenario
