// The resource file reader: nested look-ups, 1-based lists, and what a
// missing or malformed file gives.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kit/core/vfs.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vname.h"
#include "kit/core/vpath.h"
#include "kit/core/vresource.h"
#include "kit/core/vresourceReport.h"

namespace {
namespace fs = std::filesystem;

// Records notices; any question fails the test, naming it.
class RecordingInteraction : public vinteraction {
 public:
  // Notices are kept in the order they came, so a test can check both how many were told and what
  // the first one says.
  void Message(const std::string& title, const std::string& text) override {
    messages.push_back({title, text});
  }
  bool AskYesNo(const std::string&, const std::string& text) override { return Unexpected(text); }
  bool AskOkCancel(const std::string&, const std::string& text) override { return Unexpected(text); }
  // Fails the test and then answers as a cancelled chooser would, so the code under test can run
  // on to its end.
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override {
    Unexpected(request.title);
    return std::nullopt;
  }
  void ProgressBegin(const std::string&, const std::string& text, long) override { Unexpected(text); }
  // Steps and the end of progress stay silent because ProgressBegin has already failed the test by
  // then.
  void ProgressStep(long) override {}
  void ProgressEnd() override {}
  void Beep() override { ADD_FAILURE() << "unexpected beep"; }

  struct Notice {
    std::string title, text;
  };
  std::vector<Notice> messages;

 private:
  // ADD_FAILURE does not stop the test, so an answer is still needed: false stands for No or
  // Cancel, and the caller carries on with it.
  bool Unexpected(const std::string& question) {
    ADD_FAILURE() << "unexpected question: " << question;
    return false;
  }
};

// Gives each test a directory of its own and a recording interaction, installed for as long as the
// test runs. Both the installed interaction and the current tree outlive a single test, so
// TearDown has to put them back.
class vresourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so the pattern must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vresource_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    previous = vinteractInstall(&interaction);
  }
  void TearDown() override {
    // The recorder is a member of the fixture and dies with it. Without this step the installed
    // pointer would lead to a dead object in the next test.
    vinteractInstall(previous);
    // A tree set as current by one test would otherwise still be found by the next.
    vresource::SetCurrent(vresource());
    fs::remove_all(dir);
  }
  // The name is the same on each call, so a second Write in one test replaces the first file. The
  // temporary stream closes at the end of its statement, which puts the text in the file before
  // the path is handed out. Binary mode keeps the bytes as given, which the column numbers checked
  // below rely on.
  std::string Write(const std::string& text) {
    std::string path = vpath::Join(dir, "test.vr");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string dir;
  RecordingInteraction interaction;
  vinteraction* previous = nullptr;
};

// Lists are filed under the decimal text of their number: FindList(1002) reaches the key "1002".
// List 1096 is there but empty, unlike 1099, which the tests ask for and which is absent.
const char kTree[] = R"({
  "Dialogs": { "elemDlog": { "items": { "nlName": { "kind": "text", "width": 30 } } } },
  "Strings": { "1002": ["first", "second", "third"], "1096": [] },
  "Numbers": { "1204": [8, 960, -3] },
  "VAREKNameXML": "VAREK"
})";

TEST_F(vresourceTest, FindsNestedDictionariesByNameOrInternedName) {
  vresource root = vresource::Load(Write(kTree));
  ASSERT_TRUE(root.IsDictionary());
  // The chain mixes plain and interned names on purpose: both ways of asking must reach the same
  // children.
  vresource item = root.Find(vnameIntern("Dialogs")).Find("elemDlog").Find("items").Find(vnameIntern("nlName"));
  ASSERT_TRUE(item.IsDictionary());
  EXPECT_EQ(item.Find("kind").GetString(), "text");
  EXPECT_EQ(item.Find("width").GetInteger(), 30);
  EXPECT_EQ(root.Find("VAREKNameXML").GetString(), "VAREK");
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(vresourceTest, MissingOrMistypedLookupsAreNotFound) {
  vresource root = vresource::Load(Write(kTree));
  EXPECT_FALSE(root.Find("varekIcons"));
  // A null name is a look-up that finds nothing, not an error.
  EXPECT_FALSE(root.Find(vname(nullptr)));
  EXPECT_FALSE(root.Find("VAREKNameXML").Find("x"));       // a string has no children
  EXPECT_FALSE(root.Find("Dialogs").Find("elemDlog").GetString());
  EXPECT_FALSE(root.Find("VAREKNameXML").GetInteger());
  EXPECT_FALSE(root.Find("Dialogs").GetEntry(1));            // a dictionary has no entries
  // A handle with nothing in it can be asked like any other, which is what lets the chained
  // look-ups above go on after a miss.
  EXPECT_FALSE(vresource().Find("Dialogs"));
  EXPECT_FALSE(vresource().GetString());
}

TEST_F(vresourceTest, ListEntriesCountFromOne) {
  vresource root = vresource::Load(Write(kTree));
  vresource strings = root.Find("Strings").FindList(1002);
  vresource numbers = root.Find("Numbers").FindList(1204);
  EXPECT_EQ(strings.GetCount(), 3u);
  struct Case {
    long entry;
    std::optional<std::string> text;
    std::optional<long> number;
  };
  // With three entries in each list, 3 is the last good number and 4 the first past the end; 0 and
  // -1 lie before the start. For these three GetEntry gives an empty handle, from which both
  // GetString and GetInteger answer nullopt. A reader counting from 0 would give "second" for
  // entry 1.
  const Case cases[] = {
      {1, "first", 8}, {2, "second", 960}, {3, "third", -3},
      {0, std::nullopt, std::nullopt}, {4, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strings.GetEntry(c.entry).GetString(), c.text) << "entry " << c.entry;
    EXPECT_EQ(numbers.GetEntry(c.entry).GetInteger(), c.number) << "entry " << c.entry;
  }
  // An empty list and a list that is not there look the same to a caller who asks for an entry.
  EXPECT_FALSE(root.Find("Strings").FindList(1096).GetEntry(1));
  EXPECT_FALSE(root.Find("Strings").FindList(1099));
}

// An absent file is no fault to be told: the caller gets a dictionary without entries, so its
// look-ups simply find nothing.
TEST_F(vresourceTest, MissingFileGivesEmptyTreeSilently) {
  vresource root = vresource::Load(vpath::Join(dir, "absent.vr"));
  EXPECT_TRUE(root.IsDictionary());
  EXPECT_FALSE(root.Find("Strings"));
  EXPECT_TRUE(interaction.messages.empty());
}

// The location and the reason are each searched for as a part of the message, so its other wording
// may change freely.
struct Malformed {
  const char* name;
  std::string text;
  const char* location;
  const char* reason;
};

// Every failure of the reader is told with file, line and column and gives the empty tree; none
// escapes as an exception.
TEST_F(vresourceTest, DamagedFileIsReportedWithLineAndColumnThenEmpty) {
  // Columns count bytes from 1. In {"a":1e999} the number fills columns 6 to 10, so 10 is told.
  // The misspelt "tru" ends at column 10, and the newline after it, at column 11, is what shows
  // the word is wrong. When the text ends early, the place is one past its last byte: 14 bytes
  // give column 15, and an empty file gives column 1.
  const Malformed cases[] = {
      // Where the reader noticed: the last byte of the offending token.
      {"two values without a comma", "{\n  \"Strings\": {\n    \"1002\": [\"a\" \"b\"]\n  }\n}\n",
       "line 3, column 20", "unexpected string literal"},
      {"comma before the end", "{ \"Dialogs\": {} ,}", "line 1, column 18", "unexpected '}'"},
      {"misspelt literal", "{\n\n  \"x\": tru\n}", "line 3, column 11", "invalid literal"},
      {"ends early", "{ \"Strings\": {", "line 1, column 15", "unexpected end of input"},
      {"empty file", "", "line 1, column 1", "unexpected end of input"},
      {"number out of range", "{\"a\":1e999}", "line 1, column 10", "number overflow parsing '1e999'"},
      {"negative number out of range", "{\n \"Numbers\": {\"1204\": [8, -1e400]}}", "line 2, column 31",
       "number overflow"},
      {"control character in a text", std::string("{\"a\": \"x\x01\"}"), "line 1, column 9",
       "control character"},
      {"invalid UTF-8 in a text", std::string("{\"a\": \"\xC3\x28\"}"), "line 1, column 9", "ill-formed UTF-8"},
      {"lone surrogate escape", "{\"a\": \"\\ud800\"}", "line 1, column 14", "surrogate"},
      {"text after the object", "{} x", "line 1, column 4", "expected end of input"},
  };
  for (const auto& c : cases) {
    // The recorder is shared by all the cases, so it is emptied for the count of exactly one
    // message to hold in each.
    interaction.messages.clear();
    std::string path = Write(c.text);
    vresource root = vresource::Load(path);
    EXPECT_TRUE(root.IsDictionary()) << c.name;
    // Nothing read before the damage is kept: the first case has opened "Strings" by then, yet the
    // tree has no entries.
    EXPECT_EQ(root.Json()->size(), 0u) << c.name;
    // An ASSERT, because the lines below read messages[0], which must exist.
    ASSERT_EQ(interaction.messages.size(), 1u) << c.name;
    EXPECT_EQ(interaction.messages[0].title, "VAREK");
    const std::string& text = interaction.messages[0].text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(c.location), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
    // nlohmann's own error texts begin with a tag in brackets holding "json.exception"; the user
    // is not to see it.
    EXPECT_EQ(text.find("json.exception"), std::string::npos) << text;
  }
}

// The text is valid JSON, so the parser has nothing to say. It is the shape that is refused, with
// one message and the same empty dictionary as for a damaged file.
TEST_F(vresourceTest, TopLevelOtherThanAnObjectIsRefused) {
  vresource root = vresource::Load(Write("[1, 2]"));
  EXPECT_TRUE(root.IsDictionary());
  EXPECT_EQ(root.Json()->size(), 0u);
  ASSERT_EQ(interaction.messages.size(), 1u);
}

// The managers keep dictionary handles for their whole life.
TEST_F(vresourceTest, HandlesOutliveTheCurrentTree) {
  vresource::SetCurrent(vresource::Load(Write(kTree)));
  vresource strings = vresource::Current().Find("Strings");
  // This overwrites the file and replaces the current tree. The handle taken before must therefore
  // hold its own tree, or the look-up of "second" below would fail.
  vresource::SetCurrent(vresource::Load(Write(R"({"Strings": {}})")));
  EXPECT_FALSE(vresource::Current().Find("Strings").FindList(1002));
  EXPECT_EQ(strings.FindList(1002).GetEntry(2).GetString(), "second");
}

// Setting an empty handle still leaves Current() a dictionary, so code may look names up in it
// before a file has been loaded.
TEST_F(vresourceTest, CurrentTreeIsEmptyUntilSet) {
  vresource::SetCurrent(vresource());
  EXPECT_TRUE(vresource::Current().IsDictionary());
  EXPECT_FALSE(vresource::Current().Find("Dialogs"));
}

// The build puts the project's resource file beside every program.
TEST_F(vresourceTest, ProjectResourceFileLoadsFromBesideTheProgram) {
  EXPECT_EQ(vpath::DirectoryPart(vresource::ProgramFile()), vfs::ProgramDirectory());
  EXPECT_EQ(vpath::LastPart(vresource::ProgramFile()), "varek.vr");
  vresource root = vresource::Load(vresource::ProgramFile());
  // The text after << is evaluated only when the check fails, which means there is a first message
  // to index.
  EXPECT_TRUE(interaction.messages.empty()) << interaction.messages[0].text;
  for (const char* key : {"Dialogs", "Strings", "Numbers", "varekColours", "varekCursors", "varekIcons"})
    EXPECT_TRUE(root.Find(key).IsDictionary()) << key;
  EXPECT_EQ(root.Find("VAREKNameXML").GetString(), "VAREK");
}

// Root passes every permission check; to see a refusal the test takes the
// effective identity of "nobody" for a moment.
class ResourceUnprivileged {
 public:
  // Only the effective identity changes. The real one stays root, and that is what allows the
  // destructor to switch back. A run by an ordinary user switches nothing.
  ResourceUnprivileged() {
    if (::geteuid() == 0) switched = ::seteuid(65534) == 0;
  }
  ~ResourceUnprivileged() {
    // The negation uses the result, since a plain cast to void does not quiet GCC's warning about
    // an ignored one.
    if (switched) (void)!::seteuid(0);
  }
  // Asks for the identity itself instead of the flag, so it also holds for a run that was never
  // root.
  bool Ok() const { return ::geteuid() != 0; }

 private:
  bool switched = false;
};

struct Unreadable {
  const char* name;
  // A function and not a ready path, because the file has to be made in the test's directory,
  // whose name differs from run to run.
  std::function<std::string(const std::string& dir)> make;  // answers the path to load
  const char* reason;
};

// A file that is there but cannot be read is told, naming it and why, and gives the empty tree:
// the start-up goes on. Nothing escapes as an exception, which at start-up would end the program.
TEST_F(vresourceTest, AFileThatCannotBeReadIsToldWithItsReasonThenEmpty) {
  // Each case fails at a different stage. Linux lets a directory be opened for reading but refuses
  // the read. /proc/self/mem opens as well, and the read at offset 0 fails because nothing is
  // mapped at that address.
  const Unreadable cases[] = {
      {"a directory",
       [](const std::string& d) {
         fs::create_directory(vpath::Join(d, "varek.vr"));
         return vpath::Join(d, "varek.vr");
       },
       "Is a directory"},
      {"a pipe nobody writes (never waited on)",
       [](const std::string& d) {
         std::string path = vpath::Join(d, "pipe.vr");
         // Opening a pipe for reading normally waits until a writer comes. None does here, so a
         // plain open would hang the test instead of failing it.
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
       },
       "not a regular file"},
      {"a read that fails", [](const std::string&) { return std::string("/proc/self/mem"); }, "read failed"},
  };
  for (const auto& c : cases) {
    interaction.messages.clear();
    std::string path = c.make(dir);
    // Declared outside the macro so that the checks after it can see the result.
    vresource root;
    EXPECT_NO_THROW(root = vresource::Load(path)) << c.name;
    EXPECT_TRUE(root.IsDictionary()) << c.name;
    EXPECT_EQ(root.Json()->size(), 0u) << c.name;
    EXPECT_EQ(root.File(), path) << c.name;
    ASSERT_EQ(interaction.messages.size(), 1u) << c.name;
    const std::string& text = interaction.messages[0].text;
    EXPECT_NE(text.find(path), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
  }
}

TEST_F(vresourceTest, AFileItMayNotReadIsToldAsSuch) {
  // mkdtemp opens its directory to the owner alone. It is widened to 0755 so that the refusal
  // comes from the file's own mode 0 and not from the way to it.
  std::string path = Write(kTree);
  ::chmod(dir.c_str(), 0755);
  ::chmod(path.c_str(), 0);
  // Made only after the file is written and its mode set, which need the owner's rights. It is
  // destroyed when the test body ends, so TearDown removes the directory as root again. For an
  // ordinary user, mode 0 refuses the owner as well.
  ResourceUnprivileged nobody;
  if (!nobody.Ok()) GTEST_SKIP() << "cannot drop privileges";
  vresource root = vresource::Load(path);
  EXPECT_FALSE(root.Find("Strings"));
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_NE(interaction.messages[0].text.find(path + " was not used: Permission denied"), std::string::npos)
      << interaction.messages[0].text;
}

TEST_F(vresourceTest, TheTreeKnowsTheFileItCameFrom) {
  std::string path = Write(kTree);
  vresource root = vresource::Load(path);
  EXPECT_EQ(root.File(), path);
  EXPECT_EQ(root.Find("Dialogs").Find("elemDlog").File(), path) << "every handle into it";
  std::string absent = vpath::Join(dir, "absent.vr");
  EXPECT_EQ(vresource::Load(absent).File(), absent) << "where a missing file was looked for";
  EXPECT_EQ(vresource().File(), "");
  vresource::SetCurrent(vresource());
  EXPECT_EQ(vresource::Current().File(), "");
}

// Valid JSON, so Load itself is silent. The faults are in the kinds: a number as title, a list as
// name, 1 and "no" as flags, a dictionary as items, a fraction as count. The long text has a
// two-byte character after its 38 letters, to see that the shortened form leaves it out whole and
// does not split it.
const char kMenus[] = R"({
  "Dialogs": {"elemDlog": {"title": 7, "layout": {"column": [{"kind": "text", "name": "a"},
                                                            {"kind": "toggle", "name": ["x"]}]}}},
  "varekMainMenu": {"menus": [
    {"name": "menuFile", "items": [{"title": "New"}, {"title": "Open"}, {"separator": 1}]},
    {"name": "menuEdit", "enabled": "no", "items": {"title": "Cut"}}
  ]},
  "count": 12.5,
  "long": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u00e9 and much more besides"
})";

struct FieldCase {
  const char* name;
  // Gets the root, asks for one field and checks itself that the answer is empty; the loop then
  // checks what was told.
  std::function<void(const vresource&)> read;
  std::vector<std::string> parts;  // of the one message
};

// A field of the wrong kind answers nothing, and the message says which resource, which field
// (with its place: entries counted from 1, as the file's lists are), what it holds, what belongs
// there, and which file.
TEST_F(vresourceTest, AFieldOfTheWrongKindIsToldNamingTheResourceTheFieldAndTheFile) {
  std::string path = Write(kMenus);
  vresource root = vresource::Load(path);
  vresource bar = root.Find("varekMainMenu");
  vresource file = bar.Find("menus").GetEntry(1);
  // The place is the path below the resource. Entry 1 of "menus", its "items", entry 3 and the
  // field asked for give "menus[1].items[3].separator". A 1 is not taken for true, nor "no" for
  // false.
  const FieldCase cases[] = {
      {"a number for a flag",
       [&](const vresource&) { EXPECT_FALSE(file.Find("items").GetEntry(3).FlagField("separator")); },
       {"\"varekMainMenu\"", "\"menus[1].items[3].separator\" holding 1", "not true or false"}},
      {"a text for a flag",
       [&](const vresource&) { EXPECT_FALSE(bar.Find("menus").GetEntry(2).FlagField("enabled")); },
       {"\"varekMainMenu\"", "\"menus[2].enabled\" holding \"no\"", "not true or false"}},
      {"a dictionary for a list",
       [&](const vresource&) { EXPECT_FALSE(bar.Find("menus").GetEntry(2).ListField("items")); },
       {"\"menus[2].items\" holding a dictionary", "not a list"}},
      {"a number for a text, in a layout of Dialogs",
       [&](const vresource& r) { EXPECT_FALSE(r.Find("Dialogs").Find("elemDlog").TextField("title")); },
       {"The resource \"elemDlog\" has the field \"title\" holding 7", "not a text"}},
      {"a list for a text, deep in a layout",
       [&](const vresource& r) {
         vresource item = r.Find("Dialogs").Find("elemDlog").Find("layout").Find("column").GetEntry(2);
         EXPECT_FALSE(item.TextField("name"));
       },
       {"\"elemDlog\"", "\"layout.column[2].name\" holding a list"}},
      {"a fraction for a whole number",
       [&](const vresource& r) { EXPECT_FALSE(r.IntegerField("count")); },
       {"\"count\" holds 12.5", "not a whole number"}},
      {"a long text, shown cut before a character",
       [&](const vresource& r) { EXPECT_FALSE(r.IntegerField("long")); },
       {"\"long\" holds \"" + std::string(38, 'a') + "..., not a whole number"}},
  };
  for (const auto& c : cases) {
    interaction.messages.clear();
    c.read(root);
    ASSERT_EQ(interaction.messages.size(), 1u) << c.name;
    const std::string& text = interaction.messages[0].text;
    EXPECT_NE(text.find("In the resource file " + path), std::string::npos) << c.name << ": " << text;
    for (const std::string& part : c.parts)
      EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
  }
}

TEST_F(vresourceTest, FieldsOfTheRightKindOrMissingAreReadInSilence) {
  vresource root = vresource::Load(Write(R"({"a": {"t": "x", "f": false, "n": -3, "big": 18446744073709551615,
                                                  "l": [1], "d": {}}})"));
  vresource a = root.Find("a");
  EXPECT_EQ(a.TextField("t"), "x");
  EXPECT_EQ(a.FlagField("f"), false);
  EXPECT_EQ(a.IntegerField("n"), -3);
  // The value is 2^64 - 1, above what a long can hold. It is brought down to the greatest long
  // without a message, whereas a fraction is refused and told.
  EXPECT_EQ(a.IntegerField("big"), std::numeric_limits<long>::max()) << "held at the end of the range";
  EXPECT_EQ(a.ListField("l").GetCount(), 1u);
  EXPECT_TRUE(a.DictionaryField("d").IsDictionary());
  EXPECT_TRUE(a.HasField("t"));
  EXPECT_FALSE(a.HasField("missing"));
  // A missing field answers nothing just as a wrong one does, but in silence; only a field that is
  // there with the wrong kind is told.
  EXPECT_FALSE(a.TextField("missing"));
  EXPECT_FALSE(a.Find("t").TextField("t")) << "a text has no fields";
  EXPECT_FALSE(vresource().FlagField("f"));
  EXPECT_TRUE(interaction.messages.empty()) << interaction.messages[0].text;
}

TEST_F(vresourceTest, ANodeKnowsTheResourceItLiesInAndItsPlace) {
  vresource root = vresource::Load(Write(kMenus));
  // The resource is normally the name at the top level. Under "Dialogs" each dialog is a resource
  // of its own, so the first column entry is "layout.column[1]" of "elemDlog", with "Dialogs" not
  // mentioned. The root and an empty handle have neither name nor place.
  struct Case {
    vresource node;
    const char* resource;
    const char* place;
  };
  const Case cases[] = {
      {root, "", ""},
      {root.Find("varekMainMenu"), "varekMainMenu", ""},
      {root.Find("varekMainMenu").Find("menus").GetEntry(2).Find("items"), "varekMainMenu", "menus[2].items"},
      {root.Find("Dialogs"), "Dialogs", ""},
      {root.Find("Dialogs").Find("elemDlog").Find("layout").Find("column").GetEntry(1), "elemDlog",
       "layout.column[1]"},
      {vresource(), "", ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so that a Locate which left its arguments alone would show where empty
    // texts are expected.
    std::string resource = "?", place = "?";
    c.node.Locate(resource, place);
    EXPECT_EQ(resource, c.resource);
    EXPECT_EQ(place, c.place);
  }
}

// While a window loads, what its readers find is told in one message, whatever their number.
TEST_F(vresourceTest, ProblemsFoundWhileGatheringAreToldOnceAtTheEnd) {
  // Each separator holds its index from 0 while entries count from 1, so entry 8 holds 7. No
  // number is a flag, so each of the 300 entries gives one problem.
  std::string text = "{\"layout\": [";
  for (int i = 0; i < 300; ++i)
    text += std::string(i ? "," : "") + "{\"separator\": " + std::to_string(i) + "}";
  std::string path = Write(text + "]}");
  vresource list = vresource::Load(path).Find("layout");
  {
    vresourceReport::Gathering outer;
    {
      vresourceReport::Gathering inner;
      for (long i = 1; i <= 300; ++i) list.GetEntry(i).FlagField("separator");
      // Must not add to the count: a problem already gathered is told once.
      list.GetEntry(1).FlagField("separator");  // the same field again
      vresourceReport::Problem(list, "Something else.");
    }
    EXPECT_TRUE(interaction.messages.empty()) << "the outermost gathering tells";
  }
  ASSERT_EQ(interaction.messages.size(), 1u);
  const std::string& message = interaction.messages[0].text;
  // rfind with position 0 matches only at the start, so this checks that the message begins with
  // the file's name.
  EXPECT_EQ(message.rfind("In the resource file " + path + ":\n", 0), 0u) << message;
  EXPECT_NE(message.find("\"[1].separator\" holding 0"), std::string::npos) << message;
  EXPECT_NE(message.find("\"[8].separator\" holding 7"), std::string::npos) << message;
  EXPECT_EQ(message.find("[9].separator"), std::string::npos) << message;
  // 300 separators and the "Something else." make 301 different problems. The first 8 are written
  // out, which leaves 293. Had the repeated field counted, it would say 294.
  EXPECT_NE(message.find("(and 293 more problems)"), std::string::npos) << message;
}

TEST_F(vresourceTest, AGatheringAnExceptionEndsLeavesTheTellingToWhatCatchesIt) {
  vresource root = vresource::Load(Write(kMenus));
  try {
    // Its destructor runs while the exception is on its way to the handler and must drop what it
    // gathered without a message.
    vresourceReport::Gathering gathering;
    root.IntegerField("count");
    throw std::runtime_error("stopped");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(interaction.messages.empty());
  // With no gathering open the problem is told at once. A count of one shows that the same problem
  // from the try block was not kept and added.
  root.IntegerField("count");
  EXPECT_EQ(interaction.messages.size(), 1u) << "nothing left over from the gathering that ended";
}
}  // namespace
