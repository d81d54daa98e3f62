// Structural editing as a user drives it in the main window, on DocBook's own example and on a
// handbook of a few hundred elements: the Elements and Insert menus, the Structure commands, cut,
// copy, paste and clear, typing into new elements, Undo and Undo again, Find, and a dynamic
// menu's item pressed after its menu was rebuilt. Every edit is checked where the user would: in
// the XML that Generate writes, which xmllint must accept as valid DocBook where it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/MkDFindReplace.h"
#include "app/MkDocWindow.h"
#include "app/MkExportMgr.h"
#include "app/MkAttributeWindow.h"
#include "app/MkMultiFileDoc.h"
#include "dtd/MkAttDefinition.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/base/MkHandle.h"
#include "kit/gui/vpane.h"
#include "views/MkAttInstVC.h"
#include "views/MkAttStatic.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/DocBookHandbook.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

using scenario::Session;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// What lies between the first `from` and the first `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t a = text.find(from);
  if (a == std::string::npos) return {};
  const std::size_t b = text.find(to, a + from.size());
  return b == std::string::npos ? text.substr(a) : text.substr(a, b + to.size() - a);
}

void ExpectValid(Session& session, const std::string& name, const std::string& xml) {
  const scenario::XmllintVerdict verdict = session.Validate(session.Path(name));
  EXPECT_TRUE(verdict.Accepted()) << verdict.messages << "\n" << xml;
}

bool OpenExample(Session& session) {
  if (!session.Open(testmaterial::PathOf(testmaterial::kDocBookExample))) return false;
  return session.Pick({"View", "Show Tags"});
}

// One structural edit as the user makes it: where the hand puts the position, what is picked or
// typed, and what the generated XML must then hold.
struct EditCase {
  const char* name;
  std::function<bool(Session&)> place;
  std::vector<std::string> pick;  // empty: `after` alone makes the edit
  std::function<void(Session&)> after;
  std::function<bool(const std::string& xml)> holds;
  // False where the placing itself leaves the document invalid (a required title cut).
  bool valid = true;
};

std::function<bool(Session&)> StartTag(const char* name, int nth = 1) {
  return [=](Session& s) { return s.ClickStartTag(name, nth); };
}
std::function<bool(Session&)> Caret(const char* text, int offset, int nth) {
  return [=](Session& s) { return s.ClickText(text, offset, nth); };
}
std::function<void(Session&)> Typing(const char* text) {
  return [=](Session& s) { s.Type(text); };
}

// Each edit generates valid XML that holds its change; Undo gives back the document as it was
// before the last step (what was typed into a new element is a step of its own) and Undo again
// the edited one, each still valid.
TEST(StructuralEditingScenario, EachEditIsGeneratedValidAndUndoneAndRedone) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  const std::vector<EditCase> cases = {
      {"a preface before the chapter, the chooser on its start tag", StartTag("chapter"),
       {"Elements", "preface"}, nullptr,
       [](const std::string& x) { return x.find("<preface>") < x.find("<chapter>"); }},
      {"a para after the para the caret is in", Caret("foo", 1, 2), {"Elements", "para"},
       Typing("second"),
       [](const std::string& x) { return Between(x, "<chapter>", "<informaltable>").find("second") != std::string::npos &&
                                         Count(Between(x, "<chapter>", "<informaltable>"), "<para>") == 2; }},
      {"an emphasis at the caret in a para", Caret("foo", 1, 2), {"Insert", "emphasis"}, Typing("X"),
       [](const std::string& x) { return x.find("f<emphasis>X</emphasis>oo") != std::string::npos; }},
      {"a subtitle after the chapter's title by Create Next", Caret("bar", 3, 1),
       {"Structure", "Create Next"}, Typing("Sub"),
       [](const std::string& x) { return x.find("<subtitle>Sub</subtitle>") != std::string::npos; }},
      {"a subtitle after the book's title by Create Next", Caret("foo", 3, 1),
       {"Structure", "Create Next"}, Typing("Sub"),
       [](const std::string& x) { return x.find("<subtitle>Sub</subtitle>") < x.find("<chapter>"); }},
      {"an empty subtitle by Create Next after Previous Text and Step In",
       [](Session& s) { return s.Pick({"Structure", "Previous Text"}) && s.Pick({"Structure", "Step In"}); },
       {"Structure", "Create Next"}, nullptr,
       [](const std::string& x) { return x.find("<subtitle></subtitle>") < x.find("<chapter>"); }},
      {"the empty subtitle Create Next made, gone by Step Out and back by its Undo",
       [](Session& s) {
         return s.Pick({"Structure", "Previous Text"}) && s.Pick({"Structure", "Step In"}) &&
                s.Pick({"Structure", "Create Next"}) && s.Pick({"Edit", "Clear"});
       },
       {"Structure", "Step Out"}, nullptr,
       [](const std::string& x) { return x.find("<subtitle") == std::string::npos; }},
      // Undo puts the book's children back as they were, and keeps those it replaces for Undo
      // again with the position where the user left it: in the empty subtitle, which stays.
      {"the empty subtitle Create Next made, undone after its Undo and Undo again",
       [](Session& s) {
         return s.Pick({"Structure", "Create Child"}) && s.Pick({"Structure", "Create Next"}) &&
                s.Pick({"Edit", "Undo"}) && s.Pick({"Edit", "Undo"});
       },
       {"Edit", "Undo"}, nullptr,
       [](const std::string& x) { return x.find("<subtitle") == std::string::npos; }},
      // The empty subtitle goes when the position leaves it for the appendix; Undo brings it
      // back with the appendix gone.
      {"an appendix picked from Elements with the caret in the empty subtitle Create Next made",
       [](Session& s) { return s.Pick({"Structure", "Create Child"}) && s.Pick({"Structure", "Create Next"}); },
       {"Elements", "appendix"}, nullptr,
       [](const std::string& x) { return x.find("<subtitle") == std::string::npos && Count(x, "<appendix>") == 1; }},
      // Previous Text leaves the part Elements made empty, and the book drops it: Undo brings
      // it back.
      {"the empty part an Elements pick made, gone by Previous Text and back by its Undo",
       [](Session& s) {
         return s.Pick({"Structure", "Create Child"}) && s.Pick({"Structure", "Create Next"}) &&
                s.Pick({"Elements", "part"}) && s.Pick({"Structure", "Step In"});
       },
       {"Structure", "Previous Text"}, nullptr,
       [](const std::string& x) { return x.find("<part") == std::string::npos; }},
      // The cuts leave the book without its title; titleabbrev picked with everything selected
      // goes in where the title stood, and Undo takes out only what the pick made.
      {"a titleabbrev picked with all selected after the book's first children were cut",
       [](Session& s) {
         return s.Pick({"Edit", "Cut"}) && s.Pick({"Edit", "Cut"}) && s.Pick({"Structure", "Step In"}) &&
                s.Pick({"Edit", "Cut"}) && s.Pick({"Edit", "Cut"}) && s.Pick({"Structure", "Step In"}) &&
                s.Pick({"Edit", "Select All"});
       },
       {"Elements", "titleabbrev"}, nullptr,
       [](const std::string& x) { return x.find("<titleabbrev") != std::string::npos; },
       false},
      {"the informaltable cleared", StartTag("informaltable"), {"Edit", "Clear"}, nullptr,
       [](const std::string& x) { return x.find("<informaltable") == std::string::npos; }},
      {"the table cut", StartTag("table"), {"Edit", "Cut"}, nullptr,
       [](const std::string& x) { return x.find("<table") == std::string::npos; }},
      {"the chapter's title cut, an empty title standing in its place",
       [](Session& s) { return s.Pick({"Structure", "Step In"}) && s.Pick({"Structure", "Next Text"}); },
       {"Edit", "Cut"}, nullptr,
       [](const std::string& x) {
         return Between(x, "<chapter>", "</chapter>").find("<title></title>") != std::string::npos &&
                Count(x, "<title>bar</title>") == 1;
       }},
      {"the chapter's title cut and pasted into a chapter the paste makes to hold it",
       [](Session& s) {
         return s.Pick({"Structure", "Step In"}) && s.Pick({"Structure", "Next Text"}) && s.Pick({"Edit", "Cut"});
       },
       {"Edit", "Paste"}, nullptr,
       [](const std::string& x) {
         return Count(x, "<chapter>") == 2 && Between(x, "</chapter>", "</chapter>").find("<title>bar</title>") != std::string::npos;
       },
       false},
      {"the chapter a paste made cleared, after the paste's Undo and Undo again",
       [](Session& s) {
         return s.Pick({"Structure", "Step In"}) && s.Pick({"Structure", "Next Text"}) && s.Pick({"Edit", "Cut"}) &&
                s.Pick({"Edit", "Paste"}) && s.Pick({"Edit", "Undo"}) && s.Pick({"Edit", "Undo"}) &&
                s.ClickStartTag("chapter", 2);
       },
       {"Edit", "Clear"}, nullptr,
       [](const std::string& x) { return Count(x, "<chapter>") == 1 && Count(x, "<title>bar</title>") == 1; },
       false},
      {"a new para after the para by Return at the end of its text",
       [](Session& s) {
         if (!s.ClickText("foo", 3, 2)) return false;
         s.Key("Return");
         return true;
       },
       {}, Typing("typed on"),
       [](const std::string& x) { return Count(Between(x, "<chapter>", "<informaltable>"), "<para>") == 2 &&
                                         x.find("typed on") != std::string::npos; }},
      {"text typed into the para", Caret("foo", 1, 2), {}, Typing("ab"),
       [](const std::string& x) { return x.find("faboo") != std::string::npos; }},
  };
  for (const EditCase& edit : cases) {
    SCOPED_TRACE(edit.name);
    Session session;
    ASSERT_TRUE(OpenExample(session));
    // Placing may be an edit of its own (a cut before a paste): Undo gives back what it left.
    ASSERT_TRUE(edit.place(session));
    const std::string before = session.GenerateXML("before.xml");
    // Placing may beep (Previous Text with no text before the position); the edit must not.
    const int placeBeeps = session.Beeps();
    if (!edit.pick.empty()) {
      ASSERT_TRUE(session.Pick(edit.pick));
    }
    // One level of undo: what is typed into a new element is the last edit, undone first.
    const std::string beforeLast = edit.after ? session.GenerateXML("picked.xml") : before;
    if (edit.after) edit.after(session);
    const std::string edited = session.GenerateXML("edited.xml");
    EXPECT_TRUE(edit.holds(edited)) << edited;
    if (edit.valid) ExpectValid(session, "edited.xml", edited);
    // An edit has no implied attribute to fill, nor an IDREF to invent.
    EXPECT_EQ(edited.find("revisionflag"), std::string::npos) << edited;
    EXPECT_EQ(edited.find("linkend"), std::string::npos) << edited;
    EXPECT_EQ(session.Beeps(), placeBeeps);
    EXPECT_TRUE(session.Messages().empty()) << session.Messages().front();

    ASSERT_TRUE(session.Pick({"Edit", "Undo"}));
    EXPECT_EQ(session.GenerateXML("undone.xml"), beforeLast);
    ASSERT_TRUE(session.Pick({"Edit", "Undo"}));
    const std::string redone = session.GenerateXML("redone.xml");
    EXPECT_EQ(redone, edited);
    if (edit.valid) ExpectValid(session, "redone.xml", redone);
    EXPECT_EQ(session.Beeps(), placeBeeps);
  }
}

// A unit cut or copied in a document closed since names definitions that went with it: a paste
// into the document opened again beeps and changes nothing.
TEST(StructuralEditingScenario, AUnitFromADocumentClosedSinceIsNotPasted) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  for (const char* take : {"Copy", "Cut"}) {
    SCOPED_TRACE(take);
    Session session;
    ASSERT_TRUE(OpenExample(session));
    ASSERT_TRUE(session.ClickStartTag("para"));
    ASSERT_TRUE(session.Pick({"Edit", take}));
    // Closed by its close box, saved elsewhere as asked.
    session.Script().ExpectOkCancel("changed files", true);
    session.Script().ExpectChooser(session.Path(std::string(take) + ".xml"));
    session.Script().ExpectYesNo("Generate XML DTD ?", false);
    vsimulate::CloseBox(*session.EditingWindow());
    session.Settle();
    ASSERT_TRUE(OpenExample(session));
    const std::string before = session.GenerateXML("before.xml");
    ASSERT_TRUE(session.ClickStartTag("para"));
    const int beeps = session.Beeps();
    ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
    EXPECT_EQ(session.GenerateXML("after.xml"), before);
    EXPECT_GT(session.Beeps(), beeps);
  }
}

// A DocBook article whose para refers to an entity its internal subset declares.
std::string ArticleWithAnEntity(const Session& session) {
  return session.WriteFile("with-an-entity.xml",
                           "<?xml version='1.0'?>\n"
                           "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
                           "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n"
                           "<!ENTITY prod \"Widget\">\n]>\n"
                           "<article><title>With an entity</title>\n<para>Use &prod; now.</para>\n</article>\n");
}

// A reference copied in a document names its entity, which goes with that document's entities:
// pasted in the same document it is a reference again; after the document closed, a paste into
// the one opened next (the same file again, or another) beeps and changes nothing, where it
// would have read the entity's name from freed memory.
TEST(StructuralEditingScenario, AReferenceFromADocumentClosedSinceIsNotPasted) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  {
    Session session;
    ASSERT_TRUE(session.Open(ArticleWithAnEntity(session)));
    ASSERT_TRUE(session.ClickText("&prod;", 2));
    ASSERT_TRUE(session.Pick({"Edit", "Copy"}));
    ASSERT_TRUE(session.ClickText("&prod; now.", 10));
    ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
    EXPECT_EQ(Count(session.GenerateXML("pasted.xml"), "&prod;"), 2u);
    EXPECT_EQ(session.Beeps(), 0);
  }
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again ? "the same file again" : "DocBook's example");
    Session session;
    const std::string article = ArticleWithAnEntity(session);
    ASSERT_TRUE(session.Open(article));
    ASSERT_TRUE(session.ClickText("&prod;", 2));
    ASSERT_TRUE(session.Pick({"Edit", "Copy"}));
    vsimulate::CloseBox(*session.EditingWindow());
    session.Settle();
    ASSERT_TRUE(again ? session.Open(article) != nullptr : OpenExample(session));
    const std::string before = session.GenerateXML("before.xml");
    ASSERT_TRUE(again ? session.ClickText("With an entity", 4) : session.ClickText("foo", 1, 2));
    const int beeps = session.Beeps();
    ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
    EXPECT_EQ(session.GenerateXML("after.xml"), before);
    EXPECT_GT(session.Beeps(), beeps);
  }
}

// Ctrl+Z is Edit > Undo wherever the caret is: it undoes typing, and again redoes it.
TEST(StructuralEditingScenario, CtrlZUndoesTypingAndAgainRedoesIt) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ASSERT_TRUE(session.ClickText("foo", 1, 2));
  session.Type("ab");
  EXPECT_NE(session.GenerateXML("1.xml").find("faboo"), std::string::npos);
  session.Key("Ctrl+Z");
  const std::string undone = session.GenerateXML("2.xml");
  EXPECT_EQ(undone.find("faboo"), std::string::npos) << undone;
  session.Key("Ctrl+Z");
  EXPECT_NE(session.GenerateXML("3.xml").find("faboo"), std::string::npos);
  // The chooser on a start tag takes the same key.
  ASSERT_TRUE(session.ClickStartTag("informaltable"));
  ASSERT_TRUE(session.Pick({"Edit", "Clear"}));
  ASSERT_TRUE(session.ClickStartTag("table"));
  session.Key("Ctrl+Z");
  EXPECT_NE(session.GenerateXML("4.xml").find("<informaltable>"), std::string::npos);
  EXPECT_EQ(session.Beeps(), 0);
}

// A cut unit can be pasted back where it was cut from, and a copied one beside the original.
TEST(StructuralEditingScenario, ACutTableIsPastedBackAndACopiedParaBesideItself) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  // A cut and a paste straight after give back the document: after an element with text (the
  // caret must not go to the start of that text), after a table, inside a para's text.
  for (const char* cut : {"informaltable", "table", "package"}) {
    SCOPED_TRACE(cut);
    Session session;
    ASSERT_TRUE(OpenExample(session));
    const std::string before = session.GenerateXML("before.xml");
    ASSERT_TRUE(session.ClickStartTag(cut));
    ASSERT_TRUE(session.Pick({"Edit", "Cut"}));
    EXPECT_EQ(session.GenerateXML("cut.xml").find(std::string("<") + cut + ">"), std::string::npos);
    ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
    EXPECT_EQ(session.GenerateXML("pasted.xml"), before);
    EXPECT_EQ(session.Beeps(), 0);
  }
  Session session;
  ASSERT_TRUE(OpenExample(session));
  const std::string before = session.GenerateXML("before.xml");
  ASSERT_TRUE(session.ClickStartTag("table"));
  ASSERT_TRUE(session.Pick({"Edit", "Cut"}));
  EXPECT_EQ(session.GenerateXML("cut.xml").find("<table>"), std::string::npos);
  // The position went to the unit before the cut one: the paste goes after it, where it was.
  EXPECT_EQ(session.ContextPath(), "book > chapter > informaltable");
  ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
  std::string xml = session.GenerateXML("pasted.xml");
  EXPECT_EQ(xml, before);
  ExpectValid(session, "pasted.xml", xml);

  // Pasted again in a para's text: after the para, where a block may stand.
  ASSERT_TRUE(session.ClickText("foo", 1, 2));
  ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
  xml = session.GenerateXML("again.xml");
  EXPECT_EQ(Count(xml, "<table>"), 2u) << xml;
  ExpectValid(session, "again.xml", xml);

  ASSERT_TRUE(session.ClickStartTag("para"));
  ASSERT_TRUE(session.Pick({"Edit", "Copy"}));
  ASSERT_TRUE(session.Pick({"Edit", "Paste"}));
  xml = session.GenerateXML("copied.xml");
  EXPECT_EQ(Count(Between(xml, "<chapter>", "<informaltable>"), "foo"), 2u) << xml;
  ExpectValid(session, "copied.xml", xml);
  EXPECT_EQ(session.Beeps(), 0);
  EXPECT_TRUE(session.Messages().empty()) << session.Messages().front();
}

// Every Structure command picked with the caret in a text acts (the document or the position
// changes) or says why not (a beep or a message), never nothing.
TEST(StructuralEditingScenario, EveryStructureCommandActsOrSaysWhyNot) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  std::vector<std::vector<std::string>> commands;
  for (const char* command : {"Create Next", "Create Child", "Merge Up", "Merge Down", "Split Parent", "Step In",
                              "Step Out", "Next Same", "Previous Same", "Next Text", "Previous Text", "Cycle"})
    commands.push_back({"Structure", command});
  // Clear with the caret in a text and nothing selected has nothing to take.
  commands.push_back({"Edit", "Clear"});
  struct Place {
    const char* text;
    int offset, nth;
  };
  for (const Place place : {Place{"foo", 3, 1}, Place{"bar", 3, 1}, Place{"foo", 2, 2},
                            Place{"appropriate", 3, 1}}) {
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(std::string(place.text) + " " + std::to_string(place.nth) + ": " + command.back());
      Session session;
      ASSERT_TRUE(OpenExample(session));
      const std::string before = session.GenerateXML("before.xml");
      ASSERT_TRUE(session.ClickText(place.text, place.offset, place.nth));
      const std::string where = session.ContextPath();
      ASSERT_TRUE(session.Pick(command));
      const std::string after = session.GenerateXML("after.xml");
      const bool acted = after != before || session.ContextPath() != where;
      EXPECT_TRUE(acted || session.Beeps() > 0 || !session.Messages().empty());
      if (after != before) ExpectValid(session, "after.xml", after);
    }
  }
}

// Split Parent and Merge Up on a handbook's paras, as a writer parts a long para and joins it again.
TEST(StructuralEditingScenario, SplitParentAndMergeUpPartAndJoinAHandbooksPara) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  const std::string path = session.WriteFile("handbook.xml", scenario::kDocBookHandbook);
  ASSERT_TRUE(session.Open(path));
  ASSERT_TRUE(session.ClickText("Unpack the archive", 0));
  ASSERT_TRUE(session.Pick({"Structure", "Merge Up"}));
  std::string xml = session.GenerateXML("merged.xml");
  EXPECT_NE(xml.find("download page.Unpack the archive"), std::string::npos) << Between(xml, "install-get", "</sect1>");
  ExpectValid(session, "merged.xml", xml);
  ASSERT_TRUE(session.Pick({"Edit", "Undo"}));
  xml = session.GenerateXML("unmerged.xml");
  EXPECT_EQ(xml.find("download page.Unpack"), std::string::npos);
  ExpectValid(session, "unmerged.xml", xml);
  EXPECT_EQ(session.Beeps(), 0);
}

// A new element gets only what its declaration asks for: no implied attribute filled, no
// reference to an ID that does not exist, and the result stays valid.
TEST(StructuralEditingScenario, ANewChapterGetsNoImpliedAttributeAndNoDanglingReference) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ASSERT_TRUE(session.ClickStartTag("chapter"));
  ASSERT_TRUE(session.Pick({"Elements", "chapter"}, 2));
  const std::string xml = session.GenerateXML("chapter.xml");
  EXPECT_EQ(Count(xml, "<chapter"), 2u) << xml;
  for (const char* attribute : {"revisionflag", "conformance", "dir=", "lang=", "linkend", "otherterm", "arearefs"})
    EXPECT_EQ(xml.find(attribute), std::string::npos) << attribute << "\n" << xml;
  ExpectValid(session, "chapter.xml", xml);
}

// An element whose ID is required gets a fresh one, another for each made, and the result stays
// valid: the identifier is a name, unique in the document.
TEST(StructuralEditingScenario, ANewAnchorGetsAFreshIdentifierEachTime) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  for (int nth = 1; nth <= 2; ++nth) {
    ASSERT_TRUE(session.ClickText("foo", 1, 2));
    ASSERT_TRUE(session.Pick({"Insert", "anchor"}));
  }
  const std::string xml = session.GenerateXML("anchors.xml");
  std::vector<std::string> ids;
  for (std::size_t at = xml.find("<anchor id = \""); at != std::string::npos; at = xml.find("<anchor id = \"", at + 1)) {
    const std::size_t from = at + std::string("<anchor id = \"").size();
    ids.push_back(xml.substr(from, xml.find('"', from) - from));
  }
  ASSERT_EQ(ids.size(), 2u) << xml;
  EXPECT_NE(ids[0], ids[1]);
  for (const std::string& id : ids) EXPECT_FALSE(id.empty() || (id[0] >= '0' && id[0] <= '9')) << id;
  ExpectValid(session, "anchors.xml", xml);
}

// The Elements menu heads its two groups by the position's element; with the caret in a text the
// Insert menu offers what that text's model admits, and a selected text is wrapped.
TEST(StructuralEditingScenario, TheElementsGroupsAreHeadedAndInsertWrapsASelection) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ASSERT_TRUE(session.ClickText("foo", 1, 2));
  const std::vector<std::string> titles = session.Titles("Elements");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.front(), "Before para");
  EXPECT_NE(std::find(titles.begin(), titles.end(), "After para"), titles.end());
  ASSERT_TRUE(session.CanPick({"Insert", "emphasis"}));
  ASSERT_TRUE(session.ClickText("bar", 0, 1));
  session.Key("Shift+Right");
  session.Key("Shift+Right");
  ASSERT_TRUE(session.Pick({"Insert", "emphasis"}));
  const std::string xml = session.GenerateXML("wrapped.xml");
  EXPECT_NE(xml.find("<title><emphasis>ba</emphasis>r</title>"), std::string::npos) << xml;
  ExpectValid(session, "wrapped.xml", xml);
}

// Only an element made in this session and left without content goes when the position leaves
// it; the empty elements the file has stay, and a save keeps them.
TEST(StructuralEditingScenario, OnlyAnEmptyElementMadeNowGoesWhenThePositionLeavesIt) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  const std::string path = session.WriteFile("handbook.xml", scenario::kDocBookHandbook);
  ASSERT_TRUE(session.Open(path));
  ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
  const std::string read = session.GenerateXML("read.xml");
  const std::size_t emptyEntries = Count(read, "<entry></entry>");
  ASSERT_GT(emptyEntries, 0u) << read;
  // Through the tables and out again.
  for (const char* text : {"Unpack the archive", "This handbook", "download page", "A build needs"}) {
    ASSERT_TRUE(session.ClickText(text, 1)) << text;
  }
  ASSERT_TRUE(session.ClickStartTag("entry", 2));
  ASSERT_TRUE(session.ClickText("This handbook", 1));
  std::string xml = session.GenerateXML("moved.xml");
  EXPECT_EQ(Count(xml, "<entry></entry>"), emptyEntries);
  EXPECT_EQ(xml, read);

  // A para made now and left empty goes.
  const std::size_t paras = Count(xml, "<para>");
  ASSERT_TRUE(session.ClickText("Unpack the archive", 1));
  ASSERT_TRUE(session.Pick({"Elements", "para"}, 2));
  EXPECT_EQ(Count(session.GenerateXML("made.xml"), "<para>"), paras + 1);
  ASSERT_TRUE(session.ClickText("This handbook", 1));
  xml = session.GenerateXML("left.xml");
  EXPECT_EQ(Count(xml, "<para>"), paras);
  ExpectValid(session, "left.xml", xml);
}

// Edit > Find brings its hit into view, so the key typed next changes what the user sees; Find
// by ID goes to the element with that ID and beeps for an ID nothing has.
TEST(StructuralEditingScenario, FindBringsItsHitIntoViewAndFindByIdGoesToTheElement) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  std::string document = scenario::kDocBookHandbook;
  std::string chapter = "<chapter id=\"long\"><title>Many Paragraphs</title>\n";
  for (int i = 0; i < 3000; ++i) chapter += "<para>Paragraph " + std::to_string(i) + " of the long chapter.</para>\n";
  chapter += "<para>The far marker P490.3 stands here.</para>\n</chapter>\n";
  document.insert(document.find("<glossary"), chapter);
  ASSERT_TRUE(session.Open(session.WriteFile("long.xml", document)));
  ASSERT_TRUE(session.ClickText("This handbook", 3));
  ASSERT_TRUE(session.Pick({"Edit", "Find"}));
  MkDFindReplace* find = MkExportMgr::Instance()->GetFindDialog();
  ASSERT_TRUE(find && find->GetDialog());
  vdialog& dialog = *find->GetDialog();

  ASSERT_TRUE(session.TypeInto(dialog, "frFindText", "P490.3"));
  ASSERT_TRUE(session.Press(dialog, "frFind"));
  EXPECT_EQ(session.ContextPath(), "book > chapter > para");
  const std::optional<vpoint> hit = session.TextPoint("P490.3");
  ASSERT_TRUE(hit);
  EXPECT_TRUE(session.InView(*hit)) << hit->y << " not in " << session.VisibleArea().y << "+" << session.VisibleArea().height;
  EXPECT_EQ(session.Beeps(), 0);

  ASSERT_TRUE(session.TypeInto(dialog, "frFindText", "glossary"));
  ASSERT_TRUE(session.Press(dialog, "frFindByID"));
  EXPECT_EQ(session.ContextPath(), "book > glossary");
  EXPECT_EQ(session.Beeps(), 0);
  ASSERT_TRUE(session.TypeInto(dialog, "frFindText", "no-such-id"));
  ASSERT_TRUE(session.Press(dialog, "frFindByID"));
  EXPECT_EQ(session.ContextPath(), "book > glossary");
  EXPECT_EQ(session.Beeps(), 1);
}

// Assistive technology keeps the items of a menu it has read and may press one after the menu
// closed and the position moved: the press acts on nothing then, and never on freed state.
TEST(StructuralEditingScenario, AnElementsItemPressedAfterItsMenuWasRebuiltActsOnNothing) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ASSERT_TRUE(session.ClickText("foo", 1, 2));
  vmenuItem* item = session.Item({"Elements", "para"}, 2);
  ASSERT_TRUE(item);
  const std::uintptr_t listed = vsimulate::Listed(*item);
  ASSERT_NE(listed, 0u);
  const std::string before = session.GenerateXML("before.xml");

  // The menu is rebuilt for another position, the old items deleted.
  ASSERT_TRUE(session.ClickStartTag("glossentry"));
  session.Settle();
  // Assistive technology finds nothing to press: an interface still listed would stand for the
  // deleted item.
  EXPECT_FALSE(vsimulate::PressListed(listed)) << "the deleted item is still listed";
  session.Settle();
  const std::string xml = session.GenerateXML("after.xml");
  EXPECT_EQ(xml, before);
  EXPECT_EQ(session.ContextPath(), "book > glossary > glossentry");
}

// The chapter's attribute window as the user opens it (its start tag chosen, Structure > Set
// Attributes), and the id row's value where the window draws it.
struct ChapterIdField {
  MkAttributeWindow* window = nullptr;
  vpane* area = nullptr;
  vrect place;

  ::testing::AssertionResult Open(Session& session) {
    if (!session.ClickStartTag("chapter") || !session.Pick({"Structure", "Set Attributes"}))
      return ::testing::AssertionFailure() << "Set Attributes could not be picked on the chapter";
    MkAttributeMgr* attributes = session.Document()->GetAttributeMgr();
    window = attributes ? dynamic_cast<MkAttributeWindow*>(attributes->GetWindow()) : nullptr;
    if (!window || !window->GetWindow() || !window->GetWindow()->IsOpen())
      return ::testing::AssertionFailure() << "no attribute window opened";
    area = vcast<vpane>(window->GetScrollArea());
    MkAttStatic* field = nullptr;
    for (std::int32_t row = 1; row <= attributes->OwnedCount() && !field; ++row) {
      auto* view = dynamic_cast<MkAttInstVC*>(attributes->OwnedAt(row));
      MkAttDefinition* definition = view ? view->GetDefinition() : nullptr;
      const std::string* name = definition && definition->GetName() ? definition->GetName()->GetText() : nullptr;
      if (name && *name == "id") field = view->GetValueItem();
    }
    if (!area || !field) return ::testing::AssertionFailure() << "the window shows no id row";
    place = field->GetBounds();
    if (place.width <= 0) return ::testing::AssertionFailure() << "the id value is not drawn";
    return ::testing::AssertionSuccess();
  }

  void Enter(Session& session, const char* text) const {
    vsimulate::Click(*area, {place.x + 4, place.y + place.height / 2});
    session.Settle();
    vsimulate::Type(*window->GetWindow(), text);
    vsimulate::Key(*window->GetWindow(), *vkeystroke::FromText("Return"));
    session.Settle();
  }
};

// The attribute window checks a value by its declared value before it keeps it: an ID that is no
// XML name is refused with a message and the written XML stays valid; a good one is kept.
TEST(StructuralEditingScenario, TheAttributeWindowRefusesAnIdThatIsNoName) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ChapterIdField id;
  ASSERT_TRUE(id.Open(session));

  session.Script().ExpectMessage("1 bad id");
  id.Enter(session, "1 bad id");
  std::string xml = session.GenerateXML("refused.xml");
  EXPECT_EQ(xml.find("bad id"), std::string::npos) << xml;
  ExpectValid(session, "refused.xml", xml);

  id.Enter(session, "ch-one");
  xml = session.GenerateXML("kept.xml");
  EXPECT_NE(xml.find("<chapter id = \"ch-one\">"), std::string::npos) << xml;
  ExpectValid(session, "kept.xml", xml);
}

// A start tag that gains an attribute in the attribute window is drawn whole once it closes.
TEST(StructuralEditingScenario, AStartTagShowsAnAttributeSetInTheWindowWhole) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  Session session;
  ASSERT_TRUE(OpenExample(session));
  ChapterIdField id;
  ASSERT_TRUE(id.Open(session));
  id.Enter(session, "a-rather-long-chapter-identifier");
  vsimulate::CloseBox(*id.window->GetWindow());
  session.Settle();
  const std::optional<int> cut = session.TagCutShortBy("a-rather-long-chapter-identifier");
  ASSERT_TRUE(cut) << "no tag shows the new id";
  EXPECT_LE(*cut, 0) << "the tag is drawn " << *cut << " pixels short of its text";
  EXPECT_FALSE(session.Picture("tag-after-attributes.png").empty());
}

}  // namespace
