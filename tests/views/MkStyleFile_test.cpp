// The style file reader over configuration records, and the paging limits
// that records 9003 and 9004 set.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"

namespace {

// Runs configuration records through the reader and the writer and compares the outcome with exact
// text. Write puts the records in a temporary file, Load passes them on to this recorder, a name
// list or a style manager, and Rewrite or Save turns the manager's styles back into records. The
// fixture holds one manager, made current before it starts, and one interaction script, so an
// expected message or chosen path must be scripted before the call that triggers it. The page
// limits are tested apart from this, as static state.
class Recorder : public MkStyleFile::Target {
 public:
  void SetConfigMode(std::int16_t mode) override { modes.push_back(mode); }
  void OpenAfterStart(const std::string& path) override { opened.push_back(path); }
  std::vector<std::int16_t> modes;
  std::vector<std::string> opened;
};

// Binary mode keeps each \r and \n as given, which the line end cases rely on. Process id and
// counter give each call its own path, and the temporary stream closes at the end of its
// statement, so the file is complete when the path is returned. The caller has to remove it.
std::string Write(const std::string& content) {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("varek-sty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt");
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(MkStyleFile, ReadsPastStyleRecordsWithAnyLineEnd) {
  // CR, LF and CRLF are mixed. Codes 100 to 103 are read past, 701 goes to the recorder as a mode,
  // 9001 as a path to open, and 702 adds a name to the list. 9999 ends the reading, so the 701,802
  // behind it must not arrive and modes holds 801 alone.
  std::string path = Write("100,+++\r102,2001\r101,Title\r\n103,family:helvetica-size:12\n701,801\r\n"
                           "9001,/tmp/a b.xml\r\n702,id\r\n9999,+++\r\n701,802\r\n");
  MkIList names;
  names.Init();
  Recorder recorder;
  MkStyleFile file(&names, &recorder);
  file.SetPath(path);
  ASSERT_TRUE(file.Exists());
  file.Load();
  EXPECT_EQ(recorder.modes, std::vector<std::int16_t>{801});
  EXPECT_EQ(recorder.opened, std::vector<std::string>{"/tmp/a b.xml"}) << "the value as written, blanks kept";
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(*names.NameAt(1), "id");
  std::filesystem::remove(path);
}

TEST(MkStyleFile, AMissingFileReadsNothing) {
  // With neither a name list nor a target, Load on a missing path must still return quietly.
  MkStyleFile file(nullptr, nullptr);
  file.SetPath("/no/such/VkConfig.txt");
  EXPECT_FALSE(file.Exists());
  file.Load();
  file.SetFileInProgramDir("VkConfig.txt");
  // Only the file name is compared, as the folder depends on where the program lies.
  EXPECT_EQ(std::filesystem::path(file.GetPath()).filename(), "VkConfig.txt");
}

// A configuration file that is there but cannot be read is skipped with one message that names
// it and says why; the start-up goes on.
TEST(MkStyleFile, AFileThatCannotBeReadIsToldOnceAndSkipped) {
  std::string path = Write("");
  std::filesystem::remove(path);
  // Write only supplied an unused name. A directory under that name passes Exists but cannot be
  // read as a file, which brings about the "Is a directory" in the message.
  std::filesystem::create_directory(path);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage(path + " could not be read (Is a directory); it is skipped.");
  MkIList names;
  names.Init();
  Recorder recorder;
  MkStyleFile file(&names, &recorder);
  file.SetPath(path);
  ASSERT_TRUE(file.Exists());
  EXPECT_NO_THROW(file.Load());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(names.Count(), 0);
  EXPECT_TRUE(recorder.modes.empty());
  std::filesystem::remove(path);
}

TEST(MkPGTMgr, LimitsAreCappedAndValuesBelowOneIgnored) {
  MkPGTMgr::Reset();
  // Length is capped at 32000 and slack at 400, so 500 gives 500 and 400. A value of 0 or -7777
  // changes nothing, so the values left by Reset remain: 32000 and 400.
  const struct {
    std::int32_t length, expected;
  } cases[] = {{500, 500}, {40000, 32000}, {0, 32000}, {-7777, 32000}, {1, 1}};
  for (const auto& c : cases) {
    // The limits are static and outlive a case, so each case goes back to the defaults first.
    MkPGTMgr::Reset();
    MkPGTMgr::SetPageLength(c.length);
    MkPGTMgr::SetPageSlack(c.length);
    EXPECT_EQ(MkPGTMgr::GetPageLength(), c.expected) << c.length;
    EXPECT_EQ(MkPGTMgr::GetPageSlack(), c.expected > 400 ? 400 : c.expected) << c.length;
  }
  MkPGTMgr manager;
  // Set after the manager was constructed, so it is Init that has to bring 32000 back.
  MkPGTMgr::SetPageLength(10);
  manager.Init();
  EXPECT_EQ(MkPGTMgr::GetPageLength(), 32000) << "a new manager resets";
}

// The style records against a manager that has its built-in styles.
class StyleFileRecords : public ::testing::Test {
 protected:
  // The scope is up before the manager starts, so messages from the start reach the script. The
  // list path leads nowhere, which leaves just the built-in styles.
  StyleFileRecords() : m_scope(script) {
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
    styles->SetStyleListPath("/no/such/VkStyles.txt");
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
  }
  // The manager goes first because it can rewrite its style list as it ends; with the files
  // removed earlier, that rewrite could leave one behind.
  ~StyleFileRecords() override {
    styles.reset();
    for (const std::string& path : paths) std::filesystem::remove(path);
  }
  // The user styles, one line each.
  std::string UserStyles() {
    std::string out;
    MkIList* texts = styles->TextStyles();
    for (std::int32_t p = 1; p <= texts->Count(); ++p) {
      auto* t = static_cast<MkStyleText*>(texts->ObjectAt(p));
      if (t->GetId() < 2000) continue;
      // Four digits run together hold justification, bold, italic and underline: 2111 is
      // justification 2 with all three set. The adornment follows in brackets only if there is
      // one.
      out += "T " + t->NameText() + " " + std::to_string(t->GetId()) + " " + t->GetFont()->GetSpec() + " " +
             std::to_string(t->GetJustification()) + std::to_string(t->GetBold()) + std::to_string(t->GetItalic()) +
             std::to_string(t->GetUnderline()) + " " + std::to_string(t->GetColour()) + " " +
             std::to_string(t->GetValue()) + (t->GetAdornText() ? " [" + t->AdornText() + "]" : "") + "\n";
    }
    MkIList* tables = styles->TableStyles();
    for (std::int32_t p = 1; p <= tables->Count(); ++p) {
      auto* t = static_cast<MkStyleTable*>(tables->ObjectAt(p));
      if (t->GetId() < 2000) continue;
      out += "B " + t->NameText() + " " + std::to_string(t->GetId()) + " " + std::to_string(t->GetRowHeight()) + " " +
             std::to_string(t->GetColumnWidth()) + " " + std::to_string(t->GetColumnCount()) + " " +
             std::to_string(t->GetTableModel()) + " " + std::to_string(t->GetKind()) + "\n";
    }
    return out;
  }
  void Read(const std::string& text) {
    // The path is noted before loading, so the fixture removes the file even when a check fails
    // later.
    paths.push_back(Write(text));
    MkOwner<MkStyleFile> file = styles->NewStyleFile();
    file->SetPath(paths.back());
    file->Load();
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope m_scope;
  MkOwner<MkStyleMgr> styles;
  std::vector<std::string> paths;
};

TEST_F(StyleFileRecords, EveryRecordAsATable) {
  // The font a text style has when no 103 record names one; such cases expect "0000 100 0" after
  // it.
  const std::string kFont = "family:helvetica-size:12";
  const struct {
    // Code 100 opens a text style and 120 a table style; the records after it fill it in until the
    // next opener, 9999 or the end of the file. Attribute records before an opener have no effect.
    // A comment runs only to the comma, so "*comment,100,+++" still opens a style, while an
    // unknown code such as 111 ends the file but keeps the style read so far.
    std::string text;
    // A style needs a name and an id that are both free, with the id from 2000 up, or it is
    // dropped and this stays empty. Values that are out of range or not numbers leave the default:
    // 108,-5 keeps inset 0 and 110,99999 keeps colour 100. For tables, model 301 gives kind 103,
    // while 302 and the default 304 give 102.
    std::string styles;
  } cases[] = {
      {"", ""},
      {"100,+++\r\n102,2001\r\n101,quote\r\n103,family:times-size:10\r\n104,2\r\n105,1\r\n106,1\r\n107,1\r\n"
       "110,104\r\n108,29\r\n109,Note:\r\n9999,+++\r\n",
       "T quote 2001 family:times-size:10 2111 104 29 [Note:]\n"},
      {"100,+++\n102,2001\n101,quote\n", "T quote 2001 " + kFont + " 0000 100 0\n"},  // LF only, no 9999
      {"100,+++\r102,2001\r101,quote\r", "T quote 2001 " + kFont + " 0000 100 0\n"},  // CR only
      {"100,+++\r\n9999,+++\r\n", ""},                                                // no name, no id
      {"100,+++\r\n101,quote\r\n", ""},                                               // no id
      {"100,+++\r\n102,2001\r\n", ""},                                                // no name
      {"100,+++\r\n102,1999\r\n101,low\r\n", ""},                                   // a built-in id
      {"100,+++\r\n102,11\r\n101,shadow\r\n", ""},                                  // the id of style 11
      {"100,+++\r\n102,2001\r\n101,plaintext\r\n", ""},                             // a built-in name
      {"100,+++\r\n102,2001\r\n101,a\r\n100,+++\r\n102,2001\r\n101,b\r\n",
       "T a 2001 " + kFont + " 0000 100 0\n"},  // an id in use
      {"120,+++\r\n102,2002\r\n101,grid\r\n", "B grid 2002 18 90 2 304 102\n"},
      {"120,+++\r\n102,2002\r\n101,grid\r\n121,30\r\n122,120\r\n123,5\r\n124,301\r\n",
       "B grid 2002 30 120 5 301 103\n"},
      {"120,+++\r\n102,2002\r\n101,grid\r\n124,302\r\n105,1\r\n108,40\r\n", "B grid 2002 18 90 2 302 102\n"},
      {"100,+++\r\n102,2001\r\n101,q\r\n108,-5\r\n104,x\r\n110,99999\r\n",
       "T q 2001 " + kFont + " 0000 100 0\n"},  // bad numbers ignored
      {"100,+++\r\n102,2001\r\n101,q\r\n111,x\r\n100,+++\r\n102,2002\r\n101,r\r\n",
       "T q 2001 " + kFont + " 0000 100 0\n"},  // an unknown code ends the file
      {"100,+++\r\n102,2001\r\n101,q\r\nword,x\r\n100,+++\r\n102,2002\r\n101,r\r\n",
       "T q 2001 " + kFont + " 0000 100 0\n"},  // a code that is no number ends it too
      {"*a comment\r\n100,+++\r\n102,2001\r\n101,q\r\n", "T q 2001 " + kFont + " 0000 100 0\n"},
      {"*comment,100,+++\r\n102,2001\r\n101,q\r\n", "T q 2001 " + kFont + " 0000 100 0\n"},  // to the comma
      {"\r\n\r\n100,+++\r\n\r\n102,2001\r\n101,q\r\n", "T q 2001 " + kFont + " 0000 100 0\n"},  // blank lines
      {"105,1\r\n101,orphan\r\n100,+++\r\n102,2001\r\n101,q\r\n", "T q 2001 " + kFont + " 0000 100 0\n"},
  };
  for (const auto& c : cases) {
    // A fresh manager for each case makes ids such as 2001 free again.
    styles.reset();
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
    styles->SetStyleListPath("/no/such/VkStyles.txt");
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
    Read(c.text);
    EXPECT_EQ(UserStyles(), c.styles) << c.text;
  }
  // Dropped styles and bad records are passed over silently.
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(StyleFileRecords, TheListIsWrittenByteExactAndReadsBackEqual) {
  // The 777 is a placeholder: adding gives out the next free id, so quote becomes 2000, aside 2001
  // and grid 2002.
  auto quote = MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("quote")));
  quote->SetFont(vfont::FindFromSpec("family:times-size:10"));
  quote->SetJustification(2);
  quote->SetBold(true);
  quote->SetColour(104);
  quote->SetValue(29);
  MkHandle adorn{std::string_view("Note:")};
  quote->SetAdornText(&adorn);
  quote->BuildKitStyle();
  ASSERT_TRUE(styles->AddTextStyle(std::move(quote)));
  ASSERT_TRUE(styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("aside")))));
  auto grid = MkMake<MkStyleTable>(777, MkMake<MkHandle>(std::string_view("grid")), 102, 303);
  grid->SetColumnCount(3);
  ASSERT_TRUE(styles->AddTableStyle(std::move(grid)));
  // Bit 15 is set, so the 16-bit value is negative: 0x8820 is 34848, and 34848 - 65536 = -30688,
  // the number in the 9002 record.
  styles->SetOptions(static_cast<std::int16_t>(0x8820));
  paths.push_back(Write("old"));
  MkOwner<MkStyleFile> file = styles->NewStyleFile();
  file->SetPath(paths.back());
  ASSERT_TRUE(file->Rewrite());
  // Text styles come first, by name and not by id, so aside (2001) precedes quote (2000); tables
  // follow. Record 109 appears only for a style with adornment text.
  const std::string expected =
      "100,+++\r\n102,2001\r\n101,aside\r\n103,family:helvetica-size:12\r\n104,0\r\n105,0\r\n106,0\r\n107,0\r\n"
      "110,100\r\n108,0\r\n"
      "100,+++\r\n102,2000\r\n101,quote\r\n103,family:times-size:10\r\n104,2\r\n105,1\r\n106,0\r\n107,0\r\n"
      "110,104\r\n108,29\r\n109,Note:\r\n"
      "120,+++\r\n102,2002\r\n101,grid\r\n121,18\r\n122,90\r\n123,3\r\n124,303\r\n"
      "9000," + vfs::CurrentDirectory() + "\r\n9002,-30688\r\n9999,+++\r\n";
  EXPECT_EQ(vfs::ReadWhole(paths.back()), expected);
  const std::string before = UserStyles();
  // This manager's own list path is still the one that leads nowhere, so ending it leaves the file
  // just written alone for the next manager to read at StartUp.
  styles.reset();
  styles = MkMake<MkStyleMgr>(std::int16_t{23});
  styles->SetStyleListPath(paths.back());
  MkStyleMgr::SetInstance(styles.get());
  styles->StartUp();
  EXPECT_EQ(UserStyles(), before);
  EXPECT_EQ(static_cast<std::uint16_t>(styles->GetOptions()), 0x8820) << "9002 reads back signed";
  // One above the highest id read back, which is 2002 for grid.
  EXPECT_EQ(styles->PeekNextStyleId(), 2003);
}

TEST_F(StyleFileRecords, AStyleThatWouldNotReadBackIsLeftOutAndTold) {
  // Each case would be misread on loading: a comma separates fields, a leading "*" starts a
  // comment, a line end closes the record, and a negative inset is ignored. The told text needs to
  // be only a part of the message.
  const struct {
    const char* name;
    const char* adorn;
    std::int16_t inset;
    const char* told;
  } cases[] = {
      {"a,b", "", 0, "its name holds a comma"},      {"*star", "", 0, "its name begins with \"*\""},
      {"line\nend", "", 0, "its name holds a line end"}, {"ok", "x,y", 5, "its adornment text holds a comma"},
      {"ok", "*x", 5, "its adornment text begins"},   {"ok", "a\rb", 5, "its adornment text holds a line end"},
      {"ok", "", -3, "its inset is below 0"},
  };
  for (const auto& c : cases) {
    auto style = MkMake<MkStyleText>(2000, MkMake<MkHandle>(std::string_view(c.name)));
    style->SetValue(c.inset);
    MkHandle adorn{std::string_view(c.adorn)};
    style->SetAdornText(&adorn);
    style->BuildKitStyle();
    MkStyleText* kept = style.get();
    // Put straight into the list under the key "zz", so the complaint about the name must come
    // from the style's own name. The list now holds a released pointer, which is why kept was
    // taken beforehand.
    ASSERT_TRUE(MkStyleMgr::InsertByName(styles->TextStyles(), std::make_unique<std::string>("zz"), 2000, style.release()));
    paths.push_back(Write("old"));
    MkOwner<MkStyleFile> file = styles->NewStyleFile();
    file->SetPath(paths.back());
    script.ExpectMessage(c.told);
    ASSERT_TRUE(file->Rewrite());
    // Searching backwards from position 0 can match only at the start, so no style record precedes
    // the folder record. Rewrite still succeeds without the style.
    EXPECT_EQ(vfs::ReadWhole(paths.back()).rfind("9000,", 0), 0u) << c.name << " was left out";
    EXPECT_EQ(script.Verify(), "") << c.name;
    // Taken out before the delete so the list keeps no dead pointer, and so the next case has only
    // its own style to complain about.
    styles->TextStyles()->RemoveObject(kept);
    delete kept;
  }
  auto table = MkMake<MkStyleTable>(2001, MkMake<MkHandle>(std::string_view("t")), 102, 303);
  table->SetRowHeight(-1);
  ASSERT_TRUE(MkStyleMgr::InsertByName(styles->TableStyles(), std::make_unique<std::string>("t"), 2001, table.release()));
  paths.push_back(Write("old"));
  MkOwner<MkStyleFile> file = styles->NewStyleFile();
  file->SetPath(paths.back());
  script.ExpectMessage("its row height is below 0");
  ASSERT_TRUE(file->Rewrite());
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(StyleFileRecords, AFailedRewriteKeepsTheOldBytesAndTellsWhy) {
  ASSERT_TRUE(styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("quote")))));
  const std::string old = "100,+++\r\n102,2100\r\n101,kept\r\n9999,+++\r\n";
  paths.push_back(Write(old));
  // Set after StartUp, so the style "kept" in this file is never loaded and serves only as the old
  // bytes.
  styles->SetStyleListPath(paths.back());
  // The new bytes take the file's place by a rename, so a failing rename has to leave the old
  // content whole.
  vfs::FailRenamesForTest(true);
  script.ExpectMessage("could not be rewritten");
  EXPECT_FALSE(styles->SaveStyleList());
  // The switch is global to vfs and stays on until cleared, so it is turned off before the next
  // save.
  vfs::FailRenamesForTest(false);
  EXPECT_EQ(vfs::ReadWhole(paths.back()), old);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_TRUE(styles->SaveStyleList());
  EXPECT_NE(vfs::ReadWhole(paths.back()).find("101,quote\r\n"), std::string::npos);
  vfs::FailRenamesForTest(true);
  script.ExpectMessage("could not be rewritten");
  styles.reset();  // the rewrite at the end fails too, and the manager still ends in order
  vfs::FailRenamesForTest(false);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_NE(vfs::ReadWhole(paths.back()).find("101,quote\r\n"), std::string::npos);
}

// The output command writes the list to a new file the user names, asked for once, and the file
// object stays on its own path; a cancelled chooser writes nothing.
TEST_F(StyleFileRecords, OutputWritesTheListToTheChosenFileAndKeepsItsOwnPath) {
  ASSERT_TRUE(styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("quote")))));
  paths.push_back(Write("old"));
  const std::string own = paths.back();
  MkOwner<MkStyleFile> reference = styles->NewStyleFile();
  reference->SetPath(own);
  ASSERT_TRUE(reference->Rewrite());
  const std::string expected = vfs::ReadWhole(own);
  ASSERT_NE(expected.find("101,quote\r\n"), std::string::npos);
  reference.reset();

  for (const std::int16_t options : {std::int16_t{0}, std::int16_t{MkStyleMgr::kOptionSaveAsMarkup}}) {
    styles->SetOptions(options);
    // Only the preference record differs from the rewrite's bytes.
    std::string written = expected;
    const std::size_t at = written.find("9002,");
    // Replaces the record from its code up to, but not including, its line end, so "9002,0"
    // becomes "9002," and the option under test. The markup option thus must not change the format
    // of this output.
    written.replace(at, written.find("\r\n", at) - at, "9002," + std::to_string(options));
    const std::string chosen = own + "-" + std::to_string(options) + ".sty";
    paths.push_back(chosen);
    MkOwner<MkStyleFile> file = styles->NewStyleFile();
    file->SetPath(own);
    script.ExpectChooser(chosen);
    EXPECT_EQ(file->Save(MkStyleFile::kOutputCommand, nullptr, nullptr), MkSaveResult::Saved) << options;
    EXPECT_EQ(script.Verify(), "");
    // Stops here if no chooser was opened, since back() needs an entry.
    ASSERT_FALSE(script.Choosers().empty());
    EXPECT_EQ(script.Choosers().back().title, "Output Varek Style file will create a new file. Save As:");
    EXPECT_TRUE(script.Choosers().back().save);
    EXPECT_EQ(vfs::ReadWhole(chosen), written) << options;
    EXPECT_EQ(file->GetFileSpec(), own);
    EXPECT_EQ(vfs::ReadWhole(own), expected) << "its own file is untouched";

    // Removed so that the check after the cancelled save proves nothing was written; a leftover
    // from the first save would hide that.
    std::filesystem::remove(chosen);
    script.ExpectChooser(std::nullopt);
    EXPECT_EQ(file->Save(MkStyleFile::kOutputCommand, nullptr, nullptr), MkSaveResult::Cancelled);
    EXPECT_EQ(script.Verify(), "");
    EXPECT_FALSE(std::filesystem::exists(chosen));
  }
}

TEST_F(StyleFileRecords, ACurrentFolderThatWouldNotReadBackIsLeftOutAndTold) {
  const std::string here = vfs::CurrentDirectory();
  const auto folder = std::filesystem::temp_directory_path() / ("varek-a,b-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The current folder belongs to the whole process. The checks up to its restoring are EXPECT,
  // which carry on after a failure, so later tests do not start in a removed folder.
  vfs::SetCurrentDirectory(folder.string());
  paths.push_back(Write("old"));
  MkOwner<MkStyleFile> file = styles->NewStyleFile();
  file->SetPath(paths.back());
  script.ExpectMessage("holds a comma");
  EXPECT_TRUE(file->Rewrite());
  vfs::SetCurrentDirectory(here);
  std::filesystem::remove_all(folder);
  // Only the 9000 record is missing; the options and the end record are still written.
  EXPECT_EQ(vfs::ReadWhole(paths.back()), "9002,0\r\n9999,+++\r\n");
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
