// The resource file reader: nested look-ups, 1-based lists, and what a
// missing or malformed file gives.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kit/core/vfs.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vname.h"
#include "kit/core/vpath.h"
#include "kit/core/vresource.h"

namespace {
namespace fs = std::filesystem;

// Records notices; any question fails the test, naming it.
class RecordingInteraction : public vinteraction {
 public:
  void Message(const std::string& title, const std::string& text) override {
    messages.push_back({title, text});
  }
  bool AskYesNo(const std::string&, const std::string& text) override { return Unexpected(text); }
  bool AskOkCancel(const std::string&, const std::string& text) override { return Unexpected(text); }
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override {
    Unexpected(request.title);
    return std::nullopt;
  }
  void ProgressBegin(const std::string&, const std::string& text, long) override { Unexpected(text); }
  void ProgressStep(long) override {}
  void ProgressEnd() override {}
  void Beep() override { ADD_FAILURE() << "unexpected beep"; }

  struct Notice {
    std::string title, text;
  };
  std::vector<Notice> messages;

 private:
  bool Unexpected(const std::string& question) {
    ADD_FAILURE() << "unexpected question: " << question;
    return false;
  }
};

class vresourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vresource_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    previous = vinteractInstall(&interaction);
  }
  void TearDown() override {
    vinteractInstall(previous);
    vresource::SetCurrent(vresource());
    fs::remove_all(dir);
  }
  std::string Write(const std::string& text) {
    std::string path = vpath::Join(dir, "test.vr");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string dir;
  RecordingInteraction interaction;
  vinteraction* previous = nullptr;
};

const char kTree[] = R"({
  "Dialogs": { "elemDlog": { "items": { "nlName": { "kind": "text", "width": 30 } } } },
  "Strings": { "1002": ["first", "second", "third"], "1096": [] },
  "Numbers": { "1204": [8, 960, -3] },
  "VAREKNameXML": "VAREK"
})";

TEST_F(vresourceTest, FindsNestedDictionariesByNameOrInternedName) {
  vresource root = vresource::Load(Write(kTree));
  ASSERT_TRUE(root.IsDictionary());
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
  EXPECT_FALSE(root.Find(vname(nullptr)));
  EXPECT_FALSE(root.Find("VAREKNameXML").Find("x"));       // a string has no children
  EXPECT_FALSE(root.Find("Dialogs").Find("elemDlog").GetString());
  EXPECT_FALSE(root.Find("VAREKNameXML").GetInteger());
  EXPECT_FALSE(root.Find("Dialogs").GetEntry(1));            // a dictionary has no entries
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
  const Case cases[] = {
      {1, "first", 8}, {2, "second", 960}, {3, "third", -3},
      {0, std::nullopt, std::nullopt}, {4, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strings.GetEntry(c.entry).GetString(), c.text) << "entry " << c.entry;
    EXPECT_EQ(numbers.GetEntry(c.entry).GetInteger(), c.number) << "entry " << c.entry;
  }
  EXPECT_FALSE(root.Find("Strings").FindList(1096).GetEntry(1));
  EXPECT_FALSE(root.Find("Strings").FindList(1099));
}

TEST_F(vresourceTest, MissingFileGivesEmptyTreeSilently) {
  vresource root = vresource::Load(vpath::Join(dir, "absent.vr"));
  EXPECT_TRUE(root.IsDictionary());
  EXPECT_FALSE(root.Find("Strings"));
  EXPECT_TRUE(interaction.messages.empty());
}

struct Malformed {
  const char* name;
  std::string text;
  const char* location;
  const char* reason;
};

// Every failure of the reader is told with file, line and column and gives the empty tree; none
// escapes as an exception.
TEST_F(vresourceTest, DamagedFileIsReportedWithLineAndColumnThenEmpty) {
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
    interaction.messages.clear();
    std::string path = Write(c.text);
    vresource root = vresource::Load(path);
    EXPECT_TRUE(root.IsDictionary()) << c.name;
    EXPECT_EQ(root.Json()->size(), 0u) << c.name;
    ASSERT_EQ(interaction.messages.size(), 1u) << c.name;
    EXPECT_EQ(interaction.messages[0].title, "VAREK");
    const std::string& text = interaction.messages[0].text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(c.location), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(text.find("json.exception"), std::string::npos) << text;
  }
}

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
  vresource::SetCurrent(vresource::Load(Write(R"({"Strings": {}})")));
  EXPECT_FALSE(vresource::Current().Find("Strings").FindList(1002));
  EXPECT_EQ(strings.FindList(1002).GetEntry(2).GetString(), "second");
}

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
  EXPECT_TRUE(interaction.messages.empty()) << interaction.messages[0].text;
  for (const char* key : {"Dialogs", "Strings", "Numbers", "varekColours", "varekCursors", "varekIcons"})
    EXPECT_TRUE(root.Find(key).IsDictionary()) << key;
  EXPECT_EQ(root.Find("VAREKNameXML").GetString(), "VAREK");
}
}  // namespace
