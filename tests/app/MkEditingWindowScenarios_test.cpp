// The editing window as a user reads it: the View menu's settings carry check marks that say
// which are on; Show Empty Elements takes the empty elements' marks away and brings them back;
// tag texts show whole and the chooser beside a tag leaves it readable; in Outline a text that
// starts with a line end shows its first line that holds characters; the Structure menu's entity
// dialogs open from a text, and the File Reference dialog's Clear empties the chosen entity's file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/MkFRDialog.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vtext.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "tests/app/PagedItemsSupport.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkAdornMarker.h"
#include "views/MkFileBreakView.h"
#include "views/MkFileRefBox.h"
#include "views/MkMarker.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"

namespace {

std::string Write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// A DocBook article with empty elements of both kinds: declared EMPTY (xref, anchor, colspec)
// and elements left without content (a para, an entry).
std::string ArticleWithEmpties(const scenario::Session& session) {
  return Write(session.Path("empties.xml"),
               "<?xml version='1.0'?>\n"
               "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
               "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\">\n"
               "<article id=\"top\"><title>Empties</title>\n"
               "<para>See <xref linkend=\"top\"/> and the anchor <anchor id=\"a1\"/> here.</para>\n"
               "<para></para>\n"
               "<informaltable><tgroup cols=\"2\"><colspec colname=\"c1\"/><colspec colname=\"c2\"/>\n"
               "<tbody><row><entry>one</entry><entry></entry></row></tbody></tgroup></informaltable>\n"
               "</article>\n");
}

// The style samples the window shows before their texts.
int ShownStyleSamples(const scenario::Session& session) {
  int shown = 0;
  vpane* pane = session.Pane();
  for (vdialogItem* item : pane ? pane->Items() : std::vector<vdialogItem*>{})
    if (vcast<MkStyleAdorn>(item) && item->GetBounds().height > 0 && item->GetBounds().width > 0) ++shown;
  return shown;
}

// The items the window shows, as the eye counts them.
int ShownItems(const scenario::Session& session) {
  int shown = 0;
  vpane* pane = session.Pane();
  for (vdialogItem* item : pane ? pane->Items() : std::vector<vdialogItem*>{})
    if (item && item->IsShown() && item->GetBounds().width > 0 && item->GetBounds().height > 0) ++shown;
  return shown;
}

bool Checked(const scenario::Session& session, const std::string& title) {
  vmenuItem* item = session.Item({"View", title});
  return item && item->IsChecked();
}

TEST(EditingWindowScenarios, TheViewMenuMarksTheSettingsThatAreOn) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  for (const char* title : {"Outline", "Show Tags", "Show Empty Elements", "Display File Breaks"}) {
    vmenuItem* item = session.Item({"View", title});
    ASSERT_TRUE(item) << title;
    EXPECT_TRUE(item->IsCheckable()) << title;
  }
  EXPECT_FALSE(session.Item({"View", "Local Outline"})->IsCheckable()) << "a command, not a setting";
  EXPECT_FALSE(Checked(session, "Outline"));
  EXPECT_FALSE(Checked(session, "Show Tags"));
  EXPECT_TRUE(Checked(session, "Show Empty Elements"));
  EXPECT_TRUE(Checked(session, "Display File Breaks"));

  // Each pick turns its own mark over and leaves the others.
  struct Step {
    const char* title;
    bool outline, tags, empties, breaks;
  };
  const std::vector<Step> steps{
      {"Show Tags", false, true, true, true},       {"Outline", true, true, true, true},
      {"Show Empty Elements", true, true, false, true}, {"Display File Breaks", true, true, false, false},
      {"Outline", false, true, false, false},       {"Show Tags", false, false, false, false},
      {"Show Empty Elements", false, false, true, false},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(session.Pick({"View", step.title})) << step.title;
    EXPECT_EQ(Checked(session, "Outline"), step.outline) << "after " << step.title;
    EXPECT_EQ(Checked(session, "Show Tags"), step.tags) << "after " << step.title;
    EXPECT_EQ(Checked(session, "Show Empty Elements"), step.empties) << "after " << step.title;
    EXPECT_EQ(Checked(session, "Display File Breaks"), step.breaks) << "after " << step.title;
  }
  EXPECT_EQ(session.Beeps(), 0);
}

TEST(EditingWindowScenarios, EachDocumentWindowHasItsOwnMarks) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  MkMultiFileDoc* article = session.Open(ArticleWithEmpties(session));
  ASSERT_TRUE(article);
  ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
  EXPECT_TRUE(Checked(session, "Show Tags"));
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  EXPECT_FALSE(Checked(session, "Show Tags")) << "the new window shows no tags";
  // A click in the first window: its settings are the marks again.
  session.LookAt(article);
  ASSERT_TRUE(session.ClickText("See"));
  EXPECT_TRUE(Checked(session, "Show Tags")) << "back in the first window, its tags are on";
}

TEST(EditingWindowScenarios, ShowEmptyElementsTakesTheirMarksAwayAndBringsThemBack) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(ArticleWithEmpties(session)));
  EXPECT_EQ(session.ErrorRecords(), "");
  const int withEmpties = ShownItems(session);
  EXPECT_FALSE(session.Picture("varek_scenario_empties_shown.png").empty());
  ASSERT_TRUE(session.Pick({"View", "Show Empty Elements"}));
  const int without = ShownItems(session);
  EXPECT_FALSE(session.Picture("varek_scenario_empties_hidden.png").empty());
  // The declared EMPTY elements had their marks: xref, anchor and the two colspecs.
  EXPECT_EQ(withEmpties - without, 4) << withEmpties << " items shown, then " << without;
  ASSERT_TRUE(session.Pick({"View", "Show Empty Elements"}));
  EXPECT_EQ(ShownItems(session), withEmpties);

  // With tags shown too, the marks follow the setting.
  ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
  const int tagsAndEmpties = ShownItems(session);
  ASSERT_TRUE(session.Pick({"View", "Show Empty Elements"}));
  EXPECT_EQ(tagsAndEmpties - ShownItems(session), 4);
}

TEST(EditingWindowScenarios, TagTextsShowWholeAndTheChooserBesideATagLeavesItReadable) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
  ASSERT_TRUE(session.ClickStartTag("tgroup"));
  EXPECT_FALSE(session.Picture("varek_scenario_tags_whole.png").empty());
  vpane* pane = session.Pane();
  ASSERT_TRUE(pane);
  int tags = 0;
  vdialogItem* chooser = nullptr;
  for (vdialogItem* item : pane->Items()) {
    if (!item || !item->IsShown()) continue;
    if (vcast<MkMarker>(item) && vcast<MkMarker>(item)->GetText().find("tgroup") != std::string::npos) chooser = item;
    auto* marker = vcast<MkAdornMarker>(item);
    if (!marker) continue;
    ++tags;
    const vrect bounds = marker->GetBounds();
    // Descenders and all: the text's lines fit inside the tag's edges.
    EXPECT_GE(bounds.height, marker->TextHeightAt(bounds.width) + 2 * vtextitem::kInset) << marker->GetText();
    EXPECT_GE(bounds.width, marker->TextWidth() + 2 * vtextitem::kInset) << marker->GetText();
  }
  EXPECT_GT(tags, 20);
  ASSERT_TRUE(chooser) << "the chooser shows at the tgroup";
  std::optional<vpoint> tag = session.StartTag("tgroup");
  ASSERT_TRUE(tag);
  for (vdialogItem* item : pane->Items()) {
    auto* marker = vcast<MkAdornMarker>(item);
    if (!marker || !marker->IsShown() || marker->GetText().rfind("<tgroup", 0) != 0) continue;
    const vrect a = marker->GetBounds();
    const vrect b = chooser->GetBounds();
    const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    EXPECT_FALSE(overlap) << "the chooser covers the tag " << marker->GetText();
  }
}

TEST(EditingWindowScenarios, AFileReferencesBoxShowsTheEntitysNameWhole) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  Write(session.Path("part.xml"), "<para>The part.</para>\n");
  const std::string article = Write(
      session.Path("with-a-file.xml"),
      "<?xml version='1.0'?>\n"
      "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
      "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n"
      "<!ENTITY part SYSTEM \"part.xml\">\n]>\n"
      "<article><title>With a file</title>\n<para>Before.</para>\n&part;\n<para>After.</para>\n</article>\n");
  ASSERT_TRUE(session.Open(article));
  EXPECT_FALSE(session.Picture("varek_scenario_file_reference_box.png").empty());
  vpane* pane = session.Pane();
  ASSERT_TRUE(pane);
  MkFileRefBox* box = nullptr;
  for (vdialogItem* item : pane->Items())
    if (auto* found = vcast<MkFileRefBox>(item); found && found->IsShown()) box = found;
  ASSERT_TRUE(box) << "the reference shows as its box";
  EXPECT_EQ(box->GetText(), "part");
  const vrect bounds = box->GetBounds();
  EXPECT_GE(bounds.height, box->TextHeightAt(bounds.width) + 2 * vtextitem::kInset) << "descenders and all";
  EXPECT_GE(bounds.width, box->TextWidth() + 2 * vtextitem::kInset);
}

// A memo whose body refers, inside its text, to a file of bare text that is not where the
// entity says: a double click on the reference in the text asks for the file, and once it is
// chosen its text shows between the file's marks, as the body's own content. Generate > XML keeps the
// reference, declared with the file chosen, and xmllint reads the file through it.
TEST(EditingWindowScenarios, AFileOfTextReferredToInsideATextShowsItsTextBetweenTheFileMarks) {
  scenario::Session session;
  const std::string words = Write(session.Path("words.txt"), "The engine weaves algebraic patterns.\n");
  const std::string memo = Write(session.Path("memo.xml"),
                                 "<?xml version=\"1.0\"?>\n<!DOCTYPE memo [\n<!ELEMENT memo (to, body)>\n"
                                 "<!ELEMENT to (#PCDATA)>\n<!ELEMENT body (#PCDATA)>\n"
                                 "<!ENTITY words SYSTEM \"elsewhere/words.txt\">\n]>\n"
                                 "<memo><to>Ada</to><body>Dear Ada, &words; Yours.</body></memo>\n");
  ASSERT_TRUE(session.Open(memo));
  const auto text = [&] {
    const std::vector<std::string> shown = session.Shown();
    return std::find_if(shown.begin(), shown.end(), [](const std::string& s) {
             return s.find("The engine weaves") != std::string::npos;
           }) != shown.end();
  };
  EXPECT_FALSE(text()) << "nothing read before it is asked for";
  // The reference shows by its name in the body's text, which a double click on it expands.
  ASSERT_TRUE(session.TextHolding("Dear Ada, &words; Yours.")) << ::testing::PrintToString(session.Shown());
  session.Script().ExpectChooser(words);
  ASSERT_TRUE(session.ClickText("&words;", 3));
  ASSERT_TRUE(session.ClickText("&words;", 3, 1, 2));
  session.Settle();
  EXPECT_EQ(session.Script().Verify(), "");
  EXPECT_TRUE(text()) << "the file's text shows";
  // Read top to bottom: the text before the reference, the file's start mark, its text, the
  // mark of its end, the text after the reference.
  const std::vector<std::string> shown = session.Shown();
  const auto at = [&](const std::string& what) {
    return std::find(shown.begin(), shown.end(), what) - shown.begin();
  };
  EXPECT_LT(at("Dear Ada, "), at("The engine weaves algebraic patterns.\n")) << ::testing::PrintToString(shown);
  EXPECT_LT(at("The engine weaves algebraic patterns.\n"), at(" Yours.")) << ::testing::PrintToString(shown);
  std::vector<int> marks;
  const vrect fileText = session.TextHolding("The engine weaves")->GetBounds();
  for (vdialogItem* item : session.Pane()->Items())
    if (vcast<MkFileBreakView>(item) && item->IsShown()) marks.push_back(item->GetBounds().y);
  ASSERT_EQ(marks.size(), 2u) << "the file's start and end marks";
  // y counts up: the start mark above the file's text, the end mark below it.
  EXPECT_GT(std::max(marks[0], marks[1]), fileText.y);
  EXPECT_LT(std::min(marks[0], marks[1]), fileText.y + fileText.height);
  EXPECT_FALSE(session.Picture("varek_scenario_file_of_text.png").empty());
  EXPECT_TRUE(session.Messages().empty()) << ::testing::PrintToString(session.Messages());

  const std::string xml = session.GenerateXML("out.xml", true);
  EXPECT_NE(xml.find("Dear Ada, &words; Yours."), std::string::npos) << xml;
  EXPECT_EQ(xml.find("The engine weaves"), std::string::npos) << "the file's text stays the file's\n" << xml;
  EXPECT_TRUE(session.Validate(session.Path("out.xml")).Accepted()) << xml;
}

// A DocBook article whose file reference stands between two paragraphs.
std::string ArticleWithAFile(const scenario::Session& session) {
  Write(session.Path("part.xml"), "<para>The part.</para>\n");
  return Write(session.Path("with-a-file.xml"),
               "<?xml version='1.0'?>\n"
               "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
               "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n"
               "<!ENTITY part SYSTEM \"part.xml\">\n]>\n"
               "<article><title>With a file</title>\n<para>Before.</para>\n&part;\n<para>After.</para>\n</article>\n");
}

using scenario::FrontWindow;

// With the caret in a text, each entity dialog of the Structure menu comes to the front.
TEST(EditingWindowScenarios, TheEntityDialogsOpenFromAText) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  const struct {
    const char* item;
    const char* title;
  } kCases[] = {
      {"File Reference...", "with-a-file.xml: File Refs"},
      {"Shorthand...", "with-a-file.xml: Shorthands"},
      {"Character...", "with-a-file.xml: Characters"},
      {"Link Entities...", "with-a-file.xml: Links"},
  };
  for (const auto& c : kCases) {
    scenario::Session session;
    ASSERT_TRUE(session.Open(ArticleWithAFile(session)));
    ASSERT_TRUE(session.ClickText("Before.", 2));
    ASSERT_TRUE(session.Pick({"Structure", c.item})) << c.item;
    session.Settle();
    vdialog* front = FrontWindow();
    ASSERT_TRUE(front) << c.item;
    EXPECT_EQ(front->GetTitle(), c.title) << c.item;
    EXPECT_TRUE(front->IsOpen()) << c.item;
  }
}

// Clear in the File Reference dialog: the entity chosen in the list forgets its file, and the
// dialog's file field says so.
TEST(EditingWindowScenarios, ClearInTheFileReferenceDialogEmptiesTheEntitysFile) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(ArticleWithAFile(session)));
  ASSERT_TRUE(session.ClickText("Before.", 2));
  ASSERT_TRUE(session.Pick({"Structure", "File Reference..."}));
  session.Settle();
  vdialog* dialog = FrontWindow();
  ASSERT_TRUE(dialog && dialog->GetTitle() == "with-a-file.xml: File Refs");
  auto* sets = vcast<vcomboPopdown>(dialog->FindItem(vnameIntern("frEntSetPop")));
  auto* list = vcast<vlistview>(dialog->FindItem(vnameIntern("frEntList")));
  auto* file = vcast<vtextitem>(dialog->FindItem(vnameIntern("frRefText")));
  ASSERT_TRUE(sets && list && file);
  // It opens on the document's own entities.
  EXPECT_EQ(sets->GetText(), "Document entities");
  ASSERT_TRUE(session.ChooseRow(*list, 1));
  session.Settle();
  EXPECT_THAT(file->GetText(), ::testing::HasSubstr("part.xml"));
  ASSERT_TRUE(session.Press(*dialog, MkFRDialog::kClearItem));
  session.Settle();
  EXPECT_EQ(file->GetText(), "");
  EXPECT_FALSE(session.Picture("varek_scenario_file_refs_cleared.png").empty());
}

TEST(EditingWindowScenarios, OutlineShowsTheFirstLineOfATextThatHoldsCharacters) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  ASSERT_TRUE(session.Open(testmaterial::PathOf(testmaterial::kDocBookExample)));
  ASSERT_TRUE(session.Pick({"View", "Outline"}));
  EXPECT_FALSE(session.Picture("varek_scenario_outline.png").empty());
  // The glossary's para starts with a line end; its words show, one line of them.
  vtextview* para = session.TextHolding("Some appropriate definition");
  ASSERT_TRUE(para);
  ASSERT_EQ(para->GetText()->GetString().find_first_not_of("\r\n"), 1u) << "the text starts with a line end";
  const vrect bounds = para->GetBounds();
  std::optional<vpoint> words = session.TextPoint("Some appropriate definition", 5);
  ASSERT_TRUE(words);
  EXPECT_GE(words->y, bounds.y);
  EXPECT_LT(words->y, bounds.y + bounds.height) << "the words show inside the text's one line";
  EXPECT_LT(bounds.height, 2 * para->GetLineHeight(1)) << "one line";

  // A click there puts the caret in those words, and typing goes there.
  ASSERT_TRUE(session.ClickText("Some appropriate definition", 5));
  session.Type("x");
  EXPECT_NE(para->GetText()->GetString().find("Some xappropriate"), std::string::npos)
      << para->GetText()->GetString();

  // Out of Outline the text shows from its first line again.
  ASSERT_TRUE(session.Pick({"View", "Outline"}));
  EXPECT_EQ(para->GetFirstShownLine(), 0);
}

// A page turn lays out again only what changed since the last layout: an edit made between two
// turns shows on the page turned to, and that page shows what a layout of the whole view shows
// there (View > Show Tags on and off again lays everything out). In a document of its own DTD,
// and in DocBook, whose paragraphs are styled texts and runs of mixed content.
class PageTurnAfterEdit : public testing::TestWithParam<bool> {};

TEST_P(PageTurnAfterEdit, ShowsTheEditOnThePageTurnedTo) {
  const bool docBook = GetParam();
  if (docBook) VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  // Short pages, as the configuration file may set them (the start resets them): the document
  // takes several.
  struct ShortPages {
    ShortPages() { MkPGTMgr::SetPageLength(1500); }
    ~ShortPages() { MkPGTMgr::Reset(); }
  } shortPages;
  // In DocBook the texts are styled with an inset, as a style list may give them, and show its
  // sample before them; the style is put back before the style list is written at the end.
  MkStyleText* styled = docBook && MkStyleMgr::Instance() ? MkStyleMgr::Instance()->DefaultTextStyle() : nullptr;
  struct Inset {
    MkStyleText* style;
    std::int16_t before;
    ~Inset() {
      if (style) style->SetValue(before);
    }
  } inset{styled, styled ? styled->GetValue() : std::int16_t{0}};
  if (styled) styled->SetValue(29);
  ASSERT_TRUE(session.Open(session.WriteFile(
      "pages.xml", docBook ? paged_items::DocBookSectionsDocument() : paged_items::SectionsDocument())));
  if (docBook) EXPECT_GT(ShownStyleSamples(session), 0) << "the styled texts show their samples";
  const std::string words = " and it might compose elaborate and scientific pieces of music of any degree of extent";
  struct Step {
    const char* what;
    std::vector<const char*> turnsBefore;  // the menu items picked before the edit
    std::vector<const char*> turnsAfter;   // and after it, ending on the page checked
    bool editShows;                        // the edited paragraph is on that page
  };
  const std::vector<Step> steps{
      {"typed on the second page, turned away and back", {"Next Page"}, {"Previous Page", "Next Page"}, true},
      {"typed on the first page, the next turned to", {"Previous Page"}, {"Next Page"}, false},
      {"typed on the second page, the first turned to", {"Next Page"}, {"Previous Page"}, false},
  };
  for (const Step& step : steps) {
    for (const char* turn : step.turnsBefore) ASSERT_TRUE(session.Pick({"View", turn})) << step.what;
    // The second paragraph the page shows grows by a line or more: the first may have begun
    // on the page before, where it would go when it grows.
    std::string paragraph;
    int seen = 0;
    for (const std::string& text : session.Shown())
      if (text.rfind("Paragraph ", 0) == 0 && ++seen == 2) {
        paragraph = text;
        break;
      }
    ASSERT_FALSE(paragraph.empty()) << step.what;
    ASSERT_TRUE(session.ClickText(paragraph, static_cast<int>(paragraph.size()))) << step.what;
    session.Type(words);
    const std::string edited = paragraph + words;
    for (const char* turn : step.turnsAfter) ASSERT_TRUE(session.Pick({"View", turn})) << step.what;

    const std::vector<std::string> shown = session.Shown();
    std::vector<vpoint> places;
    for (const std::string& text : shown) {
      const std::optional<vpoint> at = session.TextPoint(text);
      places.push_back(at.value_or(vpoint{-1, -1}));
    }
    const std::string turned = session.Picture("varek_scenario_page_turned.png");
    ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
    ASSERT_TRUE(session.Pick({"View", "Show Tags"}));
    EXPECT_EQ(session.Shown(), shown) << step.what << ": the page turned to against the whole layout";
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(session.TextPoint(shown[i]).value_or(vpoint{-1, -1}), places[i]) << step.what << ": " << shown[i];
    const std::string whole = session.Picture("varek_scenario_page_whole.png");
    EXPECT_TRUE(scenario::Session::ReadFile(turned) == scenario::Session::ReadFile(whole))
        << step.what << ": the pictures " << turned << " and " << whole;
    EXPECT_EQ(std::find(shown.begin(), shown.end(), edited) != shown.end(), step.editShows)
        << step.what << ": " << testing::PrintToString(shown);
  }
}

INSTANTIATE_TEST_SUITE_P(EditingWindowScenarios, PageTurnAfterEdit, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "DocBook" : "OwnDTD"; });

}  // namespace
