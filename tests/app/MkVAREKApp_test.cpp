// The application's life: start-up and shutdown, the managers it makes and
// clears, the command line, the configuration file and its services.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MkAboutDialog.h"
#include "app/MkAppContext.h"
#include "app/MkApplWindow.h"
#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkMain.h"
#include "app/MkPrintMgr.h"
#include "app/MkSSMenu.h"
#include "app/MkSSMenuServer.h"
#include "app/MkTeXMgr.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkVersion.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vsimulate.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/app/AppTestSupport.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"
#include "views/base/MkResourceMgr.h"

namespace {

// Runs the application both through its entry function, which returns an exit status, and through
// StartedApp, which keeps a started application for the length of a scope. Messages and choosers
// are answered by a script whose expectations are set before the step that raises them, and an
// empty string from Verify means they were met. The managers are reached through global pointers,
// so the life tests check these only after the application has ended. The current resource tree,
// the working directory and the paging limits outlast an application, so the tests that change
// them put them back.
void ExpectNoGlobals() {
  EXPECT_EQ(MkVAREKApp::Instance(), nullptr);
  EXPECT_EQ(MkResourceMgr::Instance(), nullptr);
  EXPECT_EQ(MkSSMenuServer::Instance(), nullptr);
  EXPECT_EQ(MkExportMgr::Instance(), nullptr);
  EXPECT_EQ(MkFileManager::Instance(), nullptr);
  EXPECT_EQ(MkStyleMgr::Instance(), nullptr);
  EXPECT_EQ(MkPrintMgr::Instance(), nullptr);
  EXPECT_EQ(MkPubCatMgr::Global(), nullptr);
  EXPECT_EQ(MkPubNotationMgr::Global(), nullptr);
  EXPECT_EQ(MkTeXMgr::Instance(), nullptr);
  EXPECT_EQ(MkSyntaxInfoMgr::Instance(), nullptr);
  // Installed gives a reference, which cannot be compared with null; the cast tells instead
  // whether the object behind it is still a style manager.
  EXPECT_EQ(dynamic_cast<MkStyleMgr*>(&MkStyleQueries::Installed()), nullptr);
  EXPECT_EQ(dynamic_cast<MkVAREKApp*>(&MkShellQueries::Installed()), nullptr) << "the shell queries went with it";
}

// Every manager, made in this order, ended in the reverse one.
void ExpectManagersMadeAndEndedInOrder() {
  const std::vector<std::string> made = {"MkResourceMgr", "MkSSMenuServer", "MkExportMgr", "MkFileManager",
                                         "MkStyleMgr",    "MkPrintMgr",     "MkPubCatMgr", "MkPubNotationMgr",
                                         "MkTeXMgr",      "MkSyntaxInfoMgr"};
  EXPECT_EQ(MkAppContext::MadeOrder(), made);
  // The expected list is built by reading the first one backwards: MkSyntaxInfoMgr, made last,
  // ends first, and MkResourceMgr, made first, ends last.
  EXPECT_EQ(MkAppContext::EndedOrder(), std::vector<std::string>(made.rbegin(), made.rend()));
}

// An argument vector holds plain char pointers while literals are const. The cast is valid only as
// long as nobody writes through the pointer, since changing a literal is undefined.
char* Arg(const char* text) { return const_cast<char*>(text); }

// The second round begins with whatever statics the first one left. The order lists are compared
// whole after each round, so they must begin anew with each run: names piling up over two runs
// would fail the second comparison.
TEST(MkVAREKAppLife, StartsAndQuitsHeadlessTwiceInOneProcess) {
  for (int round = 0; round < 2; ++round) {
    vscriptedInteraction script;
    vscriptedInteraction::Scope scope(script);
    bool wasUp = false;
    char* argv[] = {Arg("varek")};
    int status = MkRunProgram(1, argv, [&](MkVAREKApp& app) {
      // Gathered while the program is up, because these pointers are null again once MkRunProgram
      // has returned. The main window is tested before it is asked whether it is open, as the
      // chain stops at the first false part.
      wasUp = MkVAREKApp::Instance() == &app && app.GetMainWindow() && app.GetMainWindow()->IsOpen() &&
              MkSyntaxInfoMgr::Instance() && MkStyleMgr::Instance();
      EXPECT_FALSE(app.GetAboutDialog()->GetDialog()->IsOpen()) << "the splash closed";
      // The quit is posted rather than carried out here, inside the callback.
      app.PostMachine(MkCmd::kQuit);
    });
    EXPECT_EQ(status, 0) << round;
    EXPECT_TRUE(wasUp) << round;
    EXPECT_EQ(script.Verify(), "") << round;
    ExpectNoGlobals();
    ExpectManagersMadeAndEndedInOrder();
  }
}

TEST(MkVAREKAppLife, TheCloseBoxOfTheMainWindowEndsTheRunAsQuitDoes) {
  char* argv[] = {Arg("varek")};
  bool quitByBox = false;
  int status = MkRunProgram(1, argv, [&](MkVAREKApp& app) {
    // The box is closed from an idle handler, once the loop is running, and not from the start
    // callback. The flag shows that the handler ran, since a status of 0 alone would not tell how
    // the run came to its end.
    app.GetKitApplication()->WhenIdle([&] {
      quitByBox = true;
      vsimulate::CloseBox(*app.GetMainWindow());
    });
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(quitByBox);
  ExpectNoGlobals();
}

TEST(MkVAREKAppLife, AnExceptionReachingTheEntryIsReportedAndEndsWithAnError) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("the test's own failure");
  char* argv[] = {Arg("varek")};
  // The exception is thrown out of the start callback. It must not leave MkRunProgram: it becomes
  // a message and status 1, and the managers are still taken down in their usual order.
  int status = MkRunProgram(1, argv, [](MkVAREKApp&) { vraise("the test's own failure"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(script.Verify(), "");
  ExpectNoGlobals();
  ExpectManagersMadeAndEndedInOrder();
}

TEST(MkVAREKAppLife, TheManagersExistInTheirOrderAndTheirPointersGoAtTheEnd) {
  // The style manager exists before the configuration is read (its 9002
  // flags stick), the paging limits are reset before it (9003 sticks), and
  // the menu server found the main window's menus (the window came first).
  TempFile config("9002,2048\r\n9003,1234\r\n9999,+++\r\n");
  // 77 is neither the default 32000 nor the 1234 of the configuration file, so a page length that
  // the start left alone would be recognised.
  MkPGTMgr::SetPageLength(77);
  {
    StartedApp app(config.Path());
    EXPECT_EQ(MkVAREKApp::Instance(), app.app);
    ASSERT_TRUE(MkStyleMgr::Instance());
    EXPECT_EQ(MkStyleMgr::Instance()->GetOptions(), 2048);
    EXPECT_EQ(MkStyleMgr::Instance()->ManagerKind(), 23);
    // The addresses are compared, so the style queries must be answered by this very manager and
    // not by another object with equal settings.
    EXPECT_EQ(&MkStyleQueries::Installed(), MkStyleMgr::Instance());
    EXPECT_EQ(&MkShellQueries::Installed(), app.app);
    EXPECT_EQ(MkPGTMgr::GetPageLength(), 1234);
    ASSERT_TRUE(MkSSMenuServer::Instance());
    vmenubar* bar = app->GetMainWindow()->GetMenuBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(MkSSMenuServer::Instance()->GetWindowsMenu()->GetMenu(), bar->FindMenu("menuWindows"));
    EXPECT_EQ(MkSSMenuServer::Instance()->GetInsertMenu()->GetMenu(), bar->FindMenu("menuInsert"));
    // The pointers have different types, so each is first turned into a bool to let one loop check
    // them. The style manager and the menu server are missing here because they were asserted
    // above.
    for (bool present : {MkResourceMgr::Instance() != nullptr, MkExportMgr::Instance() != nullptr,
                         MkFileManager::Instance() != nullptr, MkPrintMgr::Instance() != nullptr,
                         MkPubCatMgr::Global() != nullptr, MkPubNotationMgr::Global() != nullptr,
                         MkTeXMgr::Instance() != nullptr, MkSyntaxInfoMgr::Instance() != nullptr})
      EXPECT_TRUE(present);
    EXPECT_TRUE(app->GetMainWindow()->IsOpen());
    EXPECT_EQ(app->GetApplicationTitle(), "VAREK");
    EXPECT_EQ(app->GetKitApplication()->GetTitle(), "VAREK");
    EXPECT_EQ(app->GetMainWindow()->GetTitle(), "VAREK");
    EXPECT_TRUE(app->GetMainWindow()->GetMainView()) << "the main view took the place of \"Scroller\"";
  }
  // The closing brace has destroyed the application; inside the block these pointers were still
  // set.
  ExpectNoGlobals();
  // The paging limits are static and outlast the application, so without this the 1234 would stay
  // in force after the test.
  MkPGTMgr::Reset();
}

TEST(MkVAREKAppLife, FindResourceLooksInDialogsFirstThenAtTheTop) {
  // "both" stands in the two places with different titles, so the answer tells which place was
  // searched first, while "top" can be found only at the outer level. The main window's entry has
  // to be there, as the start fails without it.
  TempFile tree(R"({"Dialogs": {"both": {"title": "inner"}}, "both": {"title": "outer"}, "top": {"title": "top"},
                    "Main DialogXML": {"layout": {"kind": "container", "name": "Scroller"}}})", ".vr");
  // The current tree belongs to the whole process. It is kept here and put back only after the
  // block below has ended the application that uses the replacement.
  vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(tree.Path()));
  {
    StartedApp app;
    auto title = [&](const char* name) {
      // A resource or title that is not found becomes the word "none", so a failed lookup can be
      // compared like the others.
      return app->FindResource(vnameIntern(name)).Find("title").GetString().value_or("none");
    };
    EXPECT_EQ(title("both"), "inner");
    EXPECT_EQ(title("top"), "top");
    EXPECT_EQ(title("missing"), "none");
    EXPECT_EQ(app->GetApplicationTitle(), "VAREK") << "no VAREKNameXML: the default title";
    EXPECT_FALSE(app->GetAboutDialog()->GetDialog()->IsOpen()) << "an empty About window, closed";
  }
  vresource::SetCurrent(previous);
}

TEST(MkVAREKAppLife, AResourceFileWithoutTheMainWindowStopsTheStartWithAMessage) {
  // The tree loads and has a name for the application, so the only thing to stop the start is the
  // absent main window entry, which the message must name.
  TempFile tree(R"({"VAREKNameXML": "Tester"})", ".vr");
  vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(tree.Path()));
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("Main DialogXML");
  char* argv[] = {Arg("varek")};
  EXPECT_EQ(MkRunProgram(1, argv), 1);
  EXPECT_EQ(script.Verify(), "");
  ExpectNoGlobals();
  vresource::SetCurrent(previous);
}

TEST(MkVAREKAppLife, AMissingResourceFileIsToldAsMissingAndWhereItWasLookedFor) {
  TempFile marker("");
  const std::string directory = std::filesystem::path(marker.Path()).parent_path().string();
  // Built on the path of a temporary file that exists, so the folder named in the message is real
  // while the file itself was never created.
  const std::string missing = marker.Path() + ".vr";
  vresource previous = vresource::Current();
  // Loading the missing file does not end the test here; the fault is told later by the run, which
  // then returns 1.
  vresource::SetCurrent(vresource::Load(missing));
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("the resource file " + std::filesystem::path(missing).filename().string() +
                       " is missing: it was looked for in " + directory);
  char* argv[] = {Arg("varek")};
  EXPECT_EQ(MkRunProgram(1, argv), 1);
  EXPECT_EQ(script.Verify(), "");
  ExpectNoGlobals();
  vresource::SetCurrent(previous);
}

// A configuration file that cannot be read is skipped with one message; the start goes on.
TEST(MkVAREKAppLife, AConfigurationFileThatIsADirectoryIsToldAndSkipped) {
  TempFile marker("");
  const std::string directory = marker.Path() + ".d";
  std::filesystem::create_directory(directory);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // The words in brackets are the system's own error text for reading a directory as a file.
  script.ExpectMessage(directory + " could not be read (Is a directory)");
  {
    StartedApp app(directory);
    EXPECT_TRUE(app->GetMainWindow()->IsOpen());
    // 800 is the mode without any configuration, so nothing was taken from the skipped path.
    EXPECT_EQ(app->GetConfigMode(), 800);
  }
  // Verified after the application has ended, so an unexpected message during shutdown would count
  // too.
  EXPECT_EQ(script.Verify(), "");
  ExpectNoGlobals();
  std::filesystem::remove(directory);
}

TEST(MkVAREKAppArguments, OptionsAreToldPathsAreOpened) {
  TempFile existing("<doc/>", ".xml");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // Declared after the script's scope and therefore destroyed before it: the script is still in
  // place while the application shuts down.
  StartedApp app;
  // Markup saved as markup: the parsed document has nothing to save when the test ends.
  MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  // "-x" is an option; "/..." is a path here, an existing one opens, a
  // missing one is told and brings the chooser, whose cancel opens nothing.
  std::string missing = existing.Path() + ".missing";
  // The expectations follow the order of the arguments: first the option, then the missing path,
  // whose message is followed by the chooser. The existing file between them raises nothing.
  script.ExpectMessage("unknown option -verbose");
  script.ExpectMessage("The file \"" + missing + "\" named on the command line does not exist.");
  script.ExpectChooser(std::nullopt);
  std::string existingPath = existing.Path();
  // The paths are held in modifiable strings that live as long as the call, since the vector needs
  // char pointers. It has no closing null, so the count of 4 is what bounds it.
  char* argv[] = {Arg("varek"), Arg("-verbose"), existingPath.data(), missing.data()};
  app->ProcessArguments(4, argv);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(app->SubControlCount(), 1) << "the markup file opened";
  const auto& entries = script.Log();
  // Two messages and one chooser. It is an assertion because the entries are indexed below.
  ASSERT_EQ(entries.size(), 3u);
  // The line break right after the name shows that the argument was neither cut short nor run
  // together with the rest. The text goes on after it, so the script was satisfied with a part of
  // the message.
  EXPECT_EQ(entries[0].text.rfind("unknown option -verbose\n", 0), 0u) << "the whole argument is named";
  EXPECT_EQ(entries[0].title, "VAREK");
  EXPECT_EQ(entries[1].title, "VAREK");
  EXPECT_TRUE(app->CloseAll()) << "closed while the preferences say markup is saved as markup";
}

TEST(MkVAREKAppArguments, AMissingRelativePathIsToldWithTheFolderItWasLookedFor) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  StartedApp app;
  // For a relative path the message ends with the current directory; for the absolute one in the
  // test above it ends at "does not exist".
  script.ExpectMessage("The file \"no-such-memo.vko\" named on the command line does not exist in " +
                       vfs::CurrentDirectory() + ".");
  script.ExpectChooser(std::nullopt);
  app->OpenArgument("no-such-memo.vko");
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(app->SubControlCount(), 0);
}

// Tells what the command line asked for instead of doing it.
class ArgumentsApp : public MkVAREKApp {
 public:
  // Only the two outcomes are replaced. ProcessArguments itself is the real one, so the recorded
  // calls show how it sorts the arguments and in which order.
  void OpenArgument(const std::string& path) override { calls.push_back("open " + path); }
  void ShowOption(const std::string& text) override { calls.push_back("option " + text); }
  std::vector<std::string> calls;
};

// Only the first argument that is exactly "--" is swallowed. With -a -- -- -b /abs.vko, -a is an
// option, the first -- ends the options, and the second --, -b and /abs.vko are all opened as
// paths. A lone "-", "--x" and "---" are ordinary options, and a path before an option does not
// end the options.
TEST(MkVAREKAppArguments, DoubleDashEndsTheOptions) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> calls;
  } cases[] = {
      {{}, {}},
      {{"-x"}, {"option -x"}},
      {{"-"}, {"option -"}},
      {{"--", "-dash.vko"}, {"open -dash.vko"}},
      {{"-a", "--", "--", "-b", "/abs.vko"}, {"option -a", "open --", "open -b", "open /abs.vko"}},
      {{"/abs/memo.vko", "plain.xml"}, {"open /abs/memo.vko", "open plain.xml"}},
      {{"memo.vko", "-x", "--"}, {"open memo.vko", "option -x"}},
      {{"--x", "---"}, {"option --x", "option ---"}},
  };
  for (const auto& c : cases) {
    // A new application for each row, so the recorded calls begin empty. It is only initialised,
    // not started, which is enough for sorting arguments.
    ArgumentsApp app;
    app.Init();
    // A copy, because the row is const and the vector needs modifiable characters. The pointers
    // lead into these strings, so the list must not grow or go away before the call.
    std::vector<std::string> texts = c.arguments;
    std::vector<char*> argv{Arg("varek")};
    for (std::string& text : texts) argv.push_back(text.data());
    app.ProcessArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(app.calls, c.calls) << (c.arguments.empty() ? "(none)" : c.arguments.front());
  }
}

// The argument must match as a whole: "-version" and "--versions" do not ask. It still counts
// after a path, but after "--" it is itself a path.
TEST(MkVAREKAppArguments, TheVersionIsAskedForOnlyAmongTheOptions) {
  const struct {
    std::vector<std::string> arguments;
    bool asks;
  } cases[] = {
      {{}, false},
      {{"--version"}, true},
      {{"memo.vko", "--version"}, true},
      {{"--", "--version"}, false},
      {{"-version"}, false},
      {{"--versions"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts = c.arguments;
    std::vector<char*> argv{Arg("varek")};
    for (std::string& text : texts) argv.push_back(text.data());
    EXPECT_EQ(MkAsksForVersion(static_cast<int>(argv.size()), argv.data()), c.asks)
        << (c.arguments.empty() ? "(none)" : c.arguments.back());
  }
}

TEST(MkVAREKAppConfiguration, RecordsAsATableWithBadValuesIgnored) {
  // Record 9000 changes the working directory of the whole process, so the starting one is kept
  // for comparison and for going back after each row.
  const std::string here = vfs::CurrentDirectory();
  TempFile marker("");
  const std::string directory = std::filesystem::path(marker.Path()).parent_path().string();
  const struct {
    std::string text;
    // 800 unless a 701 record with a number is reached. In "555,unknown" followed by "701,801" the
    // unknown code stops the reading first, so the mode stays 800.
    std::int16_t mode;
    // One name for each 702 record. The record 9999 ends the list, so "late", which stands behind
    // it, must not be found.
    std::vector<std::string> names;
    std::int16_t options;
    // Set by records 9003 and 9004, with 32000 and 400 when nothing is set. 500 and 50 are taken
    // as they are; 99999 and 9999 come out as 32000 and 400, and so do 0 and -5.
    std::int32_t length, slack;
    bool directoryChanged;
  } cases[] = {
      {"", 800, {}, 0, 32000, 400, false},
      {"701,801\r\n", 801, {}, 0, 32000, 400, false},
      {"701,abc\r\n702,id\r\n", 800, {"id"}, 0, 32000, 400, false},  // not a number: ignored
      {"702,id\n702,class\n9999,+++\n702,late\n", 800, {"id", "class"}, 0, 32000, 400, false},
      {"9002,1024\r\n9002,x\r\n", 800, {}, 1024, 32000, 400, false},
      {"9003,500\r\n9004,50\r\n", 800, {}, 0, 500, 50, false},
      {"9003,99999\r\n9004,9999\r\n", 800, {}, 0, 32000, 400, false},  // capped
      {"9003,0\r\n9004,-5\r\n9003,z\r\n", 800, {}, 0, 32000, 400, false},  // below 1: ignored
      {"555,unknown\r\n701,801\r\n", 800, {}, 0, 32000, 400, false},  // an unknown code ends the file
      {"9000," + directory + "\r\n701,802\r\n", 802, {}, 0, 32000, 400, true},
      {"9000,/no/such/directory\r\n", 800, {}, 0, 32000, 400, false},
  };
  for (const auto& c : cases) {
    TempFile config(c.text);
    {
      // The empty row stands for having no file at all: it gets a path that does not exist and
      // must give the plain defaults.
      StartedApp app(c.text.empty() ? std::string("/no/such/VkConfig.txt") : config.Path());
      EXPECT_EQ(app->GetConfigMode(), c.mode) << c.text;
      EXPECT_EQ(app->ConfigMode(), c.mode) << c.text;
      ASSERT_TRUE(app->GetConfigList());
      EXPECT_EQ(app->GetConfigList()->Count(), static_cast<std::int32_t>(c.names.size())) << c.text;
      for (const std::string& name : c.names) EXPECT_TRUE(app->HasConfigName(name)) << c.text << name;
      EXPECT_FALSE(app->HasConfigName("late"));
      EXPECT_EQ(MkStyleMgr::Instance()->GetOptions(), c.options) << c.text;
      EXPECT_EQ(MkPGTMgr::GetPageLength(), c.length) << c.text;
      EXPECT_EQ(MkPGTMgr::GetPageSlack(), c.slack) << c.text;
      EXPECT_EQ(vfs::CurrentDirectory() != here, c.directoryChanged) << c.text;
    }
    // Done after the application has ended and before the next row, which would otherwise start in
    // the changed directory and be compared wrongly.
    vfs::SetCurrentDirectory(here);
  }
  MkPGTMgr::Reset();
}

TEST(MkVAREKAppConfiguration, AFileNamedByRecord9001OpensOnceTheLoopRuns) {
  TempFile document("<doc/>", ".xml");
  TempFile config("9001," + document.Path() + "\r\n");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  StartedApp app(config.Path());
  // Markup saved as markup: the parsed document has nothing to save when the test ends.
  MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  // The start only queues the opening; it happens when the posted work is drained below.
  EXPECT_TRUE(script.Log().empty()) << "not before the loop";
  EXPECT_EQ(app->SubControlCount(), 0);
  DrainPosted();
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(app->SubControlCount(), 1) << "opened once the loop ran";
  EXPECT_TRUE(app->CloseAll()) << "closed while the preferences say markup is saved as markup";
}

TEST(MkVAREKAppConfiguration, AMissingFileNamedByRecord9001IsToldOnceBeforeTheChooser) {
  const std::string missing = std::filesystem::temp_directory_path() / "varek-no-such-start-file.xml";
  TempFile config("9001," + missing + "\r\n");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  StartedApp app(config.Path());
  // The expectations can be set after the start because the file is not looked at until the posted
  // work runs.
  script.ExpectMessage("The file \"" + missing + "\" that VkConfig.txt names to open at start does not exist.");
  script.ExpectChooser(std::nullopt);
  DrainPosted();
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(script.Log().size(), 2u) << "told once";
  EXPECT_EQ(app->SubControlCount(), 0);
}

TEST(MkVAREKAppServices, UniqueIdsAndUntitledNames) {
  StartedApp app;
  EXPECT_EQ(app->NewUniqueId(), "a0000000");
  // The same counter reached through the port: the number goes on from the application's last id
  // instead of starting again.
  EXPECT_EQ(MkShellQueries::Installed().NewUniqueId(), "a0000001") << "the model asks the application";
  std::string first = app->NewUntitledName();
  ASSERT_EQ(first.rfind("UnTitled", 0), 0u);
  // The number begins after the eight letters of "UnTitled". Only the step of one to the next name
  // is checked, so it does not matter where the count begins.
  int n = std::stoi(first.substr(8));
  EXPECT_EQ(app->NewUntitledName(), "UnTitled" + std::to_string(n + 1));
  ASSERT_TRUE(app->GetVersion());
  EXPECT_EQ(app->GetVersion()->GetValue(), 0x61313057);
  MkVersion old(1);
  EXPECT_TRUE(app->IsCompatibleVersion(&old));
  EXPECT_EQ(app->GetBatchName().size(), MkVAREKApp::kBatchNameLength);
}

TEST(MkVAREKAppServices, TheAboutDialogIsOneWindowShownAgainAndClosedByAsOK) {
  StartedApp app;
  MkAboutDialog* about = app->GetAboutDialog();
  ASSERT_TRUE(about);
  app->Machine(MkCmd::kAboutOpen);
  // Issued while the window is already open: it must show the same dialog again and not make a
  // second one.
  app->Machine(MkCmd::kAboutOpen);
  EXPECT_EQ(app->GetAboutDialog(), about) << "one About dialog";
  EXPECT_TRUE(about->GetDialog()->IsOpen());
  EXPECT_EQ(about->GetDialog()->GetTitle(), "About VAREK") << "from \"AboutDialogXML\"";
  // Its OK button issues "asOK" along the window's road to the application.
  about->GetDialog()->IssueCommand(vnameIntern("asOK"));
  EXPECT_FALSE(about->GetDialog()->IsOpen());
}

}  // namespace

namespace {

// This application is initialised but never started, so it has no About dialog. Neither the close
// command nor an unknown number may create one, while the default mode and the first unique id are
// already available.
TEST(MkVAREKAppServices, ClosingTheAboutDialogBeforeItExistsDoesNothing) {
  MkVAREKApp app;
  app.Init();
  app.AboutCommand(MkCmd::kAboutClose);
  EXPECT_EQ(app.GetAboutDialog(), nullptr);
  app.AboutCommand(4242);
  EXPECT_EQ(app.GetAboutDialog(), nullptr);
  EXPECT_EQ(app.GetConfigMode(), 800);
  EXPECT_EQ(app.NewUniqueId(), "a0000000");
}

}  // namespace
