// The scenario tests' hand and eye: the application started as the program starts it, with its
// real main window shown and a catalog for the test material's DocBook and XHTML identifiers; a
// real file opened by File > Open with the chooser answered; menu items picked by the titles a
// user reads; the tags and texts the editing window draws found where it draws them, clicked and
// typed into; Generate > XML read back and checked by xmllint; the messages the user was shown;
// a picture of the main window. Everything a scenario does goes through the window as a person's
// hand does (vsimulate); the views are read only to find where things are, as the eye does.
//
//   scenario::Session session;
//   ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
//   ASSERT_TRUE(session.ClickStartTag("chapter"));
//   ASSERT_TRUE(session.Pick({"Elements", "preface"}));
//   const std::string xml = session.GenerateXML("out.xml");
//   EXPECT_TRUE(session.Validate(session.Path("out.xml")).Accepted());
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/vkeystroke.h"
#include "kit/core/vrect.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

class MkDocWindow;
class MkEditMgrVCtrl;
class MkMultiFileDoc;
class vdialog;
class MkStyleDialog;
class vdialogItem;
class vlistview;
class vmenu;
class vmenuItem;
class vpane;
class vtextview;

namespace scenario {

// The window in front, where a person's next key or click goes; null when none is.
vdialog* FrontWindow();

// The application of a scenario: as the program's, keeping each parse's error records, which the
// shell itself lets go.
class ScenarioApp : public TestApp {
 public:
  void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) override;
  std::string errorRecords;  // "<number> line <line>: <report>" a line
  bool showParseLog = false;  // the records also go to the program's parse log window
};

// What xmllint said of a file.
struct XmllintVerdict {
  bool ran = false;  // false: not installed here, or it could not be started
  int status = -1;
  std::string messages;
  // Accepted, or not checked at all where xmllint is missing.
  bool Accepted() const { return !ran || status == 0; }
};

// A printed page as a picture: its pixels, and a PNG file of it to look at.
struct PrintedPage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // red, green, blue a pixel, row after row from the top
  std::string picture;
  // 0 black to 255 white.
  int Grey(int x, int y) const;
  // How far the pixel is from grey: 0 for black, white and greys, large for a strong colour.
  int Spread(int x, int y) const;
};

// How a session starts.
struct SessionOptions {
  // Markup documents save as markup text (Save and Save As write XML), as a user who set the
  // preference has it.
  bool saveAsMarkup = true;
  // The editor's catalog holds the test material's DocBook and XHTML identifiers (when the
  // material is installed).
  bool catalog = true;
  // The catalog file the editor keeps instead (what the user chooses is remembered there), left
  // as it is found; empty: the test material's, in the session's folder.
  std::string catalogPath;
  // Each parse's records also fill the parse log window, as the program shows them.
  bool showParseLog = false;
};

// One run of the editor, from start-up to the end of the test: the main window shown, the
// scripted interaction installed for the session (answer choosers and questions through
// Script() before the step that asks them). At the end every document goes without being saved
// and the script must have been used up without a failure.
class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ScenarioApp* App() const { return m_app; }
  vscriptedInteraction& Script() { return m_script; }
  // A path in the session's own folder, removed with it.
  std::string Path(const std::string& name) const { return m_folder.Path(name); }
  // A file of the session's folder with the content (the handbook of DocBookHandbook.h, a
  // document made for the test): its path, empty when it could not be written.
  std::string WriteFile(const std::string& name, std::string_view content) const;
  // The file's content, empty when there is none.
  static std::string ReadFile(const std::string& path);
  // The error records of the parses so far.
  const std::string& ErrorRecords() const { return m_app->errorRecords; }

  // ---- documents ----
  // File > Open, the chooser answered with the path: the new document, or null when none came.
  MkMultiFileDoc* Open(const std::string& path);
  // The same, with what the read asks next (a DTD's chooser, a message) answered as `answers`
  // scripts it after the chooser's answer.
  MkMultiFileDoc* Open(const std::string& path, const std::function<void(vscriptedInteraction&)>& answers);
  // The document opened last, its editing window, its edit manager and the pane of the view.
  MkMultiFileDoc* Document() const { return m_document; }
  // The eye and the hand move to another open document's window (one Open gave).
  void LookAt(MkMultiFileDoc* document) { m_document = document; }
  MkEditMgrVCtrl* Editor() const;
  MkDocWindow* EditingWindow() const;
  vpane* Pane() const;

  // ---- menus, by the titles a user reads ("Edit", "Undo"; "File", "Generate", "XML"; a
  // trailing "..." and the accelerator need not be given) ----
  // The item; with `occurrence` the nth of that title in its menu (the same element may be listed
  // in two groups). Null when it is not there.
  vmenuItem* Item(const std::vector<std::string>& titles, int occurrence = 1) const;
  // Whether the item is there and can be picked (it and its menus enabled).
  bool CanPick(const std::vector<std::string>& titles, int occurrence = 1) const;
  // Picks the item as the user does (its action triggered), then lets what it posted run. False
  // (and nothing done) when it is not there or cannot be picked.
  bool Pick(const std::vector<std::string>& titles, int occurrence = 1);
  // The titles of a menu's items as shown, "-" for a separator.
  std::vector<std::string> Titles(const std::string& menu) const;

  // ---- what the window draws, and the hand on it (content coordinates of the pane, y up) ----
  // Where the nth start tag of the element (`<name` with or without attributes) shows; tags show
  // only while View > Show Tags is on.
  std::optional<vpoint> StartTag(const std::string& name, int nth = 1) const;
  std::optional<vpoint> EndTag(const std::string& name, int nth = 1) const;
  // The text view that shows the nth text holding the characters, and the point of the
  // character `offset` bytes into them there (the caret goes before it).
  vtextview* TextHolding(const std::string& characters, int nth = 1) const;
  std::optional<vpoint> TextPoint(const std::string& characters, int offset = 0, int nth = 1) const;
  // What the editing window's context bar shows: the path of the position ("book > chapter").
  std::string ContextPath() const;
  // The shown texts of the view, top to bottom, as the eye reads them: tags and texts.
  std::vector<std::string> Shown() const;
  // The tag whose text holds `characters`: by how much its drawn shape is narrower than its
  // text (0 or less when the text shows whole); nothing when no tag shows it.
  std::optional<int> TagCutShortBy(const std::string& characters) const;
  // A click there (the pane scrolled to it first, as the user scrolls), then what it posted runs.
  // False when it is not shown.
  bool ClickStartTag(const std::string& name, int nth = 1, int clicks = 1);
  bool ClickEndTag(const std::string& name, int nth = 1, int clicks = 1);
  // Puts the caret `offset` bytes into the nth text holding the characters.
  bool ClickText(const std::string& characters, int offset = 0, int nth = 1, int clicks = 1);
  bool ClickAt(vpoint point, int clicks = 1);
  // Typing and keys at the main window's focused widget; "Return", "ctrl+z", "Backspace" as
  // vkeystroke::FromText reads them.
  void Type(std::string_view text);
  void Key(const std::string& key);
  void Key(const vkeystroke& key);
  // Lets everything posted run.
  void Settle();
  // The part of the view's content the pane shows now (content coordinates, y up), and whether
  // a point of it is there: what the user sees without scrolling.
  vrect VisibleArea() const;
  bool InView(vpoint point) const;

  // ---- the hand in a dialog window, its items named as its layout names them ----
  // The text field clicked, its text selected and replaced by what is typed. False when the
  // dialog has no such field.
  bool TypeInto(vdialog& dialog, const std::string& item, std::string_view text);
  // A click on the list's row (from 1), scrolled to first. False when it is not the row
  // selected then (the list has no such row).
  bool ChooseRow(vlistview& list, int row);
  // Styles > Local Style: the document's match dialog, open; null when it did not open.
  MkStyleDialog* OpenLocalStyle();
  // A click on the window's button of that name. False when there is none.
  bool Press(vdialog& window, const std::string& button);

  // ---- outputs and what the user is told ----
  // File > Generate > XML into the session's folder under `name`, the chooser answered and the
  // question about a DTD of its own answered `withDTD`: the file's content, empty when none was
  // written.
  std::string GenerateXML(const std::string& name, bool withDTD = false);
  // `xmllint --noout --valid --nonet` on the file with a catalog of the test material's
  // identifiers, where xmllint is installed.
  XmllintVerdict Validate(const std::string& path) const;
  // File > Print... of the pages into a PDF file of the session's folder under `name`, the file
  // chosen in the print dialog: its path, empty when none was written.
  std::string Print(const std::string& name, vpageRange pages = {0, -1});
  // The pages of a PDF file at 72 dots an inch (a pixel a point) by pdftoppm, in page order;
  // none where pdftoppm is not installed.
  std::vector<PrintedPage> PrintedPages(const std::string& pdf) const;
  // The texts of the messages shown so far, and the beeps.
  std::vector<std::string> Messages() const { return m_script.Messages(); }
  int Beeps() const { return m_script.Beeps(); }
  // A picture of the main window in the program's directory under `name`: its path, empty when
  // it could not be written.
  std::string Picture(const std::string& name);

 private:
  struct Shape {
    vdialogItem* item = nullptr;
    std::string text;
    vrect bounds;
  };
  // The shown items of the view in reading order (top to bottom, left to right).
  std::vector<Shape> Shapes() const;
  std::optional<vpoint> Tag(const std::string& name, bool start, int nth) const;
  vmenu* MenuTitled(const std::string& title) const;
  bool ScrollTo(const vrect& bounds);

  SessionOptions m_options;
  TempFolder m_folder;
  vscriptedInteraction m_script;
  vscriptedInteraction::Scope m_scope{m_script};
  ScenarioApp* m_app = nullptr;
  MkMultiFileDoc* m_document = nullptr;
};

// Whether a menu's title or an item's is the one a user names: the same words, without the
// accelerator, "&" marks and a trailing "...", in any case.
bool SameTitle(std::string_view shown, std::string_view wanted);

}  // namespace scenario
