// Saving a markup document as a user does, through the main window's menus, keys and choosers,
// on a copy of DocBook's example test-4.5.xml: which file each save leaves on disk, of which
// kind, and whether the markup file opened stays as it was. The editor's own format goes only
// under a name it opens in that format; a chooser answered with another kind's name says so and
// asks again. A document not edited since it was read is no changed document: closing it and
// quitting write and ask nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/ScenarioSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

// What the user does after opening the copy (and typing into it when the row says so).
enum class Command { CtrlS, SaveAs, Close, Quit, DTDOnly, DTDAndContent };

// What the user is asked, and the answer: a chooser answered with a file name of the session's
// folder (none: cancelled), a message, or a question.
struct Step {
  vscriptedInteraction::Kind kind;
  std::string text;                   // what the message or question says (a part of it)
  std::optional<std::string> answer;  // the chooser's file name; for a question "yes"
};

Step Chooser(std::optional<std::string> name) { return {vscriptedInteraction::Kind::Chooser, {}, std::move(name)}; }
Step Told(std::string text) { return {vscriptedInteraction::Kind::Message, std::move(text), {}}; }
Step Asked(vscriptedInteraction::Kind kind, std::string text, bool yes) {
  return {kind, std::move(text), yes ? std::optional<std::string>("yes") : std::nullopt};
}

// A file of the session's folder afterwards.
enum class Kind { None, OwnFormat, XML };
struct OnDisk {
  const char* name;
  Kind kind;
  bool edited = false;  // for XML: the typed character is in it
};

struct Row {
  const char* what;
  bool markupPreference;
  bool edit;  // "X" typed into the book's title first
  Command command;
  std::vector<Step> steps;
  // The first chooser's title (a part of it; Save As has none of its own) and the name it
  // offered; null: no chooser.
  const char* chooserTitle;
  const char* offered;
  std::vector<OnDisk> files;
  bool originalUnchanged;
  bool stillOpen;  // the document's window is still there
};

const char* const kOwnFormatOnly = "VAREK's own format is saved only under a name that VAREK opens in that format";
const char* const kNotOwnFormat = "would open in VAREK's own format, which this file is not written in";
const char* const kInternal = "SGML files will be saved in Internal Format. Save As:";
const char* const kOnClose = "Save This File on Close";
const char* const kChanged = "There are changed files in this document";
const char* const kDTDQuestion = "Generate XML DTD ?";

Kind KindOf(const std::string& path) {
  if (!vfs::Exists(path)) return Kind::None;
  const std::string bytes = vfs::ReadWhole(path);
  // The own format: the byte-order byte 'P', then the document object's tag.
  if (bytes.rfind("P!", 0) == 0) return Kind::OwnFormat;
  if (bytes.rfind("<?xml", 0) == 0) return Kind::XML;
  return Kind::None;
}

std::string Name(Kind kind) {
  switch (kind) {
    case Kind::None:
      return "nothing";
    case Kind::OwnFormat:
      return "the own format";
    case Kind::XML:
      return "XML";
  }
  return "?";
}

class SaveScenarios : public ::testing::TestWithParam<int> {};

const std::vector<Row>& Rows() {
  using K = vscriptedInteraction::Kind;
  static const std::vector<Row> rows = {
      {"Ctrl+S without the preference refuses a markup name and asks again",
       false, false, Command::CtrlS,
       {Chooser("a.xml"), Told(kOwnFormatOnly), Chooser("a.vko")},
       kInternal, "test-4.5.vko",
       {{"a.vko", Kind::OwnFormat}, {"a.xml", Kind::None}}, true, true},
      {"Save As without the preference, refused and then cancelled, writes nothing",
       false, true, Command::SaveAs,
       {Chooser("b.xml"), Told(kOwnFormatOnly), Chooser(std::nullopt)},
       kInternal, "test-4.5.vko",
       {{"b.xml", Kind::None}, {"test-4.5.vko", Kind::None}}, true, true},
      {"Ctrl+S with the preference writes markup under the file's own name",
       true, true, Command::CtrlS,
       {Asked(K::YesNo, kDTDQuestion, false)},
       nullptr, nullptr,
       {{"test-4.5.xml", Kind::XML, true}}, false, true},
      {"Save As with the preference writes markup there",
       true, true, Command::SaveAs,
       {Chooser("b.xml"), Asked(K::YesNo, kDTDQuestion, false)},
       "", "test-4.5.xml",
       {{"b.xml", Kind::XML, true}}, true, true},
      {"Save As with the preference refuses an own-format name for markup",
       true, false, Command::SaveAs,
       {Chooser("b.vko"), Told(kNotOwnFormat), Chooser("b.xml"), Asked(K::YesNo, kDTDQuestion, false)},
       "", "test-4.5.xml",
       {{"b.vko", Kind::None}, {"b.xml", Kind::XML}}, true, true},
      {"DTD Only refuses a .dtd name for the own format",
       false, false, Command::DTDOnly,
       {Chooser("out.dtd"), Told(kOwnFormatOnly), Chooser("out.tpl")},
       "Generate Template", "test-4.5.tpl",
       {{"out.tpl", Kind::OwnFormat}, {"out.dtd", Kind::None}}, true, true},
      {"DTD and Content refuses a markup name for the own format",
       false, false, Command::DTDAndContent,
       {Chooser("out.xml"), Told(kOwnFormatOnly), Chooser("out.tpl")},
       "Generate Template", "test-4.5.tpl",
       {{"out.tpl", Kind::OwnFormat}, {"out.xml", Kind::None}}, true, true},
      {"Closing an unedited markup document asks and writes nothing",
       false, false, Command::Close,
       {},
       nullptr, nullptr,
       {{"test-4.5.vko", Kind::None}}, true, false},
      {"Quit with an unedited markup document asks and writes nothing",
       false, false, Command::Quit,
       {},
       nullptr, nullptr,
       {{"test-4.5.vko", Kind::None}}, true, false},
      {"Closing an edited document without the preference asks for an own-format name",
       false, true, Command::Close,
       {Asked(K::OkCancel, kChanged, true), Chooser("test-4.5.xml"), Told(kOwnFormatOnly), Chooser("c.vko")},
       kOnClose, "test-4.5.vko",
       {{"c.vko", Kind::OwnFormat}}, true, false},
      {"Closing an edited document with the preference writes markup under its own name",
       true, true, Command::Close,
       {Asked(K::OkCancel, kChanged, true), Chooser("test-4.5.xml"), Asked(K::YesNo, kDTDQuestion, false)},
       kOnClose, "test-4.5.xml",
       {{"test-4.5.xml", Kind::XML, true}, {"test-4.5.vko", Kind::None}}, false, false},
      {"Closing an edited document with the preference to another name saves there",
       true, true, Command::Close,
       {Asked(K::OkCancel, kChanged, true), Chooser("d.xml"), Asked(K::YesNo, kDTDQuestion, false)},
       kOnClose, "test-4.5.xml",
       {{"d.xml", Kind::XML, true}}, true, false},
      {"Quit with an edited document whose save is cancelled keeps the program running",
       false, true, Command::Quit,
       {Chooser(std::nullopt)},
       kOnClose, "test-4.5.vko",
       {{"test-4.5.vko", Kind::None}}, true, true},
  };
  return rows;
}

TEST_P(SaveScenarios, EachSaveLeavesTheFilesItShould) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  const Row& row = Rows()[GetParam()];
  SCOPED_TRACE(row.what);
  scenario::SessionOptions options;
  options.saveAsMarkup = row.markupPreference;
  scenario::Session session(options);
  const std::string source = testmaterial::PathOf(testmaterial::kDocBookExample);
  const std::string original = vfs::ReadWhole(source);
  const std::string copy = session.Path("test-4.5.xml");
  std::ofstream(copy, std::ios::binary) << original;
  ASSERT_TRUE(session.Open(copy));
  if (row.edit) {
    ASSERT_TRUE(session.ClickText("foo", 1));
    session.Type("X");
  }

  vscriptedInteraction& script = session.Script();
  const std::size_t choosersBefore = script.Choosers().size();
  for (const Step& step : row.steps) {
    switch (step.kind) {
      case vscriptedInteraction::Kind::Chooser:
        script.ExpectChooser(step.answer ? std::optional<std::string>(session.Path(*step.answer)) : std::nullopt);
        break;
      case vscriptedInteraction::Kind::Message:
        script.ExpectMessage(step.text);
        break;
      case vscriptedInteraction::Kind::YesNo:
        script.ExpectYesNo(step.text, step.answer.has_value());
        break;
      case vscriptedInteraction::Kind::OkCancel:
        script.ExpectOkCancel(step.text, step.answer.has_value());
        break;
      default:
        FAIL() << "no such step";
    }
  }
  const std::int32_t documents = session.App()->SubControlCount();
  switch (row.command) {
    case Command::CtrlS:
      session.Key("ctrl+s");
      session.Settle();
      break;
    case Command::SaveAs:
      ASSERT_TRUE(session.Pick({"File", "Save As"}));
      break;
    case Command::Close:
      ASSERT_TRUE(session.Pick({"File", "Close"}));
      break;
    case Command::Quit:
      ASSERT_TRUE(session.Pick({"File", "Quit"}));
      break;
    case Command::DTDOnly:
      ASSERT_TRUE(session.Pick({"File", "Generate", "DTD Only"}));
      break;
    case Command::DTDAndContent:
      ASSERT_TRUE(session.Pick({"File", "Generate", "DTD and Content"}));
      break;
  }
  EXPECT_EQ(script.Verify(), "");

  if (row.chooserTitle) {
    ASSERT_GT(script.Choosers().size(), choosersBefore);
    const vchooserRequest& first = script.Choosers()[choosersBefore];
    EXPECT_NE(first.title.find(row.chooserTitle), std::string::npos) << "[" << first.title << "]";
    EXPECT_EQ(first.defaultName, row.offered);
  } else {
    EXPECT_EQ(script.Choosers().size(), choosersBefore) << "no chooser";
  }
  for (const OnDisk& file : row.files) {
    const std::string path = session.Path(file.name);
    EXPECT_EQ(Name(KindOf(path)), Name(file.kind)) << file.name;
    if (file.kind != Kind::XML) continue;
    const std::string written = vfs::ReadWhole(path);
    EXPECT_EQ(written.find("<title>fXoo</title>") != std::string::npos, file.edited) << written;
    const scenario::XmllintVerdict verdict = session.Validate(path);
    EXPECT_TRUE(verdict.Accepted()) << verdict.messages << "\n" << written;
  }
  EXPECT_EQ(vfs::ReadWhole(copy) == original, row.originalUnchanged);
  EXPECT_EQ(session.App()->SubControlCount() == documents, row.stillOpen);
  // Quit ends the program unless a save it asked for was cancelled.
  if (row.command == Command::Quit) {
    EXPECT_EQ(session.App()->stops > 0, !row.stillOpen);
  }
  EXPECT_EQ(session.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveScenarios, ::testing::Range(0, static_cast<int>(Rows().size())));

// The names offered keep all of the file's name but its last extension.
TEST(SaveScenarioNames, GenerateOffersTheFileNameWithTheOutputsExtension) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  scenario::Session session;
  const std::string copy = session.Path("test-4.5.xml");
  std::ofstream(copy, std::ios::binary) << vfs::ReadWhole(testmaterial::PathOf(testmaterial::kDocBookExample));
  ASSERT_TRUE(session.Open(copy));
  struct Case {
    std::vector<std::string> menu;
    const char* offered;
  };
  const Case cases[] = {
      {{"File", "Generate", "HTML"}, "test-4.5.htm"},
      {{"File", "Generate", "XML"}, "test-4.5.xml"},
      {{"File", "Generate", "DTD Only"}, "test-4.5.tpl"},
  };
  vscriptedInteraction& script = session.Script();
  for (const Case& c : cases) {
    const std::size_t before = script.Choosers().size();
    script.ExpectChooser(std::nullopt);
    ASSERT_TRUE(session.Pick(c.menu));
    ASSERT_GT(script.Choosers().size(), before) << c.menu.back();
    EXPECT_EQ(script.Choosers()[before].defaultName, c.offered) << c.menu.back();
  }
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
