// The top of the command road: DoCommand and the application's Machine,
// with and without a command target, the database commands, the command
// table and its names in the resource file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MkAppContext.h"
#include "app/MkApplWindow.h"
#include "app/MkCommandTrap.h"
#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkNewElDial.h"
#include "app/MkPrintMgr.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vexception.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"

namespace {

// What a handler got.
struct Received {
  // The two vectors grow together: withData[i] tells which form of Machine brought commands[i].
  // dataObject holds only what the latest call with data carried.
  std::vector<std::int32_t> commands;
  std::vector<bool> withData;
  vinstance* dataObject = nullptr;
};

// Stands in for a manager or a command target. Neither override calls Base, so a command is noted
// and not carried out. The using line keeps the Base forms of Machine visible, which the overrides
// would otherwise hide.
template <class Base>
class Recording : public Base {
 public:
  using Base::Base;
  using Base::Machine;
  void Machine(std::int32_t command) override {
    got.commands.push_back(command);
    got.withData.push_back(false);
  }
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    got.commands.push_back(command);
    got.withData.push_back(true);
    // Only the address is kept, for comparing after the call; the data itself belongs to this
    // call. Null data is recorded as a null object but still counts as the form with data.
    got.dataObject = data ? data->GetObject() : nullptr;
  }
  Received got;
};

// Raises from the plain form only; the form with data stays that of MkVControl.
class RaisingTarget : public MkVControl {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override {
    vraise("RaisingTarget::Machine - refused " + std::to_string(command));
  }
};

// The application with recording managers in place of the global ones.
class Routing : public ::testing::Test {
 protected:
  Routing() : scope(script) {
    Swap(styles);
    Swap(exports);
    Swap(printing);
    Swap(catalog);
    Swap(notations);
    target.Init();
  }
  // Members end in reverse order, so target is gone before app. Taking it out here keeps the
  // application from holding a dead command target while it closes down. If another target is set,
  // the call changes nothing.
  ~Routing() override { app->ClearCommandTarget(&target); }

  // R is deduced from the pointer passed in, so each call builds the recorder its member is
  // declared for. The bare pointer must be taken before the move, since the context owns the
  // recorder afterwards; the member is only a view of it.
  template <class R>
  void Swap(R*& recorder) {
    auto made = MkMake<R, MkEnd::Delete>();
    recorder = made.get();
    app->GetContext()->Replace(std::move(made));
  }

  // The order of these members matters: the scope refers to the script, and both come before app
  // so that the application starts and ends while the script is in place.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  StartedApp app;
  Recording<MkStyleMgr>* styles = nullptr;
  Recording<MkExportMgr>* exports = nullptr;
  Recording<MkPrintMgr>* printing = nullptr;
  Recording<MkPubCatMgr>* catalog = nullptr;
  Recording<MkPubNotationMgr>* notations = nullptr;
  Recording<MkVControl> target;
};

// Where one command ends up. kTarget and kTargetWithContext differ in the form of Machine called
// on the target. kIgnored and kBeep both mean that no recorder got the command, and only the beep
// tells them apart.
enum class Reaches {
  kTarget,
  kTargetWithContext,
  kStyles,
  kExport,
  kPrint,
  kCatalog,
  kNotation,
  kIgnored,
  kBeep
};

TEST_F(Routing, DoCommandAsATable) {
  // The same number can stand in two rows, since the target decides: -1005 reaches the target when
  // there is one and beeps when there is none.
  const struct {
    std::int32_t command;
    bool withTarget;
    Reaches reaches;
  } cases[] = {
      {MkCmd::kTextCut, false, Reaches::kBeep},  // no document focused
      {MkCmd::kTextCut, true, Reaches::kTargetWithContext},
      {MkCmd::kTextSelectAll, true, Reaches::kTargetWithContext},
      {1850, true, Reaches::kTarget},
      {-1005, true, Reaches::kTarget},
      {0, false, Reaches::kIgnored},
      {3001, false, Reaches::kIgnored},  // SaveFile with no document
      {3004, false, Reaches::kIgnored},
      {3050, false, Reaches::kIgnored},
      {3051, false, Reaches::kIgnored},
      {-1005, false, Reaches::kBeep},  // SaveAs
      {3152, false, Reaches::kBeep},   // outputXSL: nobody handles it
      {6000, false, Reaches::kBeep},   // dbStoreDoc
      {1850, false, Reaches::kBeep},
      {14007, false, Reaches::kIgnored},  // a Windows-menu number without a window
      {1366, false, Reaches::kStyles},
      {1392, false, Reaches::kStyles},
      {1426, false, Reaches::kStyles},
      {1431, false, Reaches::kStyles},
      {1372, false, Reaches::kExport},
      {1461, false, Reaches::kExport},
      {1838, false, Reaches::kExport},
      {3027, false, Reaches::kPrint},
      {1829, false, Reaches::kCatalog},
      {3023, false, Reaches::kCatalog},
      {5112, false, Reaches::kCatalog},
      {1859, false, Reaches::kNotation},
      {3032, false, Reaches::kNotation},
      {3034, false, Reaches::kNotation},
  };
  for (const auto& c : cases) {
    // The recorders live through the whole table, so each is emptied before a row. Otherwise the
    // commands of earlier rows would make the comparison in only fail.
    for (auto* got :
         {&target.got, &styles->got, &exports->got, &printing->got, &catalog->got, &notations->got})
      *got = Received();
    // The script counts beeps over the whole test, so each row is judged by the difference.
    const int beeps = script.Beeps();
    if (c.withTarget)
      app->SetCommandTarget(&target);
    else
      app->ClearCommandTarget(&target);
    vcommandContext context(nullptr, vcommandContext::Origin::kMenu);
    app->DoCommand(c.command, &context);
    // True only if the recorder got this command exactly once and nothing else. For 1366 without a
    // target, styles holds {1366} and gives true, while the other five are empty and give false. A
    // command delivered twice gives false as well.
    const auto only = [&](const Received& who) {
      return who.commands == std::vector<std::int32_t>{c.command};
    };
    SCOPED_TRACE(::testing::Message()
                 << "command " << c.command << (c.withTarget ? " with" : " without") << " a target");
    // Every row checks the beep and all six recorders, so a command that reaches its handler and
    // also leaks to a second one fails.
    EXPECT_EQ(script.Beeps() - beeps, c.reaches == Reaches::kBeep ? 1 : 0);
    EXPECT_EQ(only(target.got), c.reaches == Reaches::kTarget || c.reaches == Reaches::kTargetWithContext);
    if (c.reaches == Reaches::kTargetWithContext) {
      // Stops the test before an empty vector is indexed.
      ASSERT_FALSE(target.got.withData.empty());
      EXPECT_TRUE(target.got.withData[0]);
      EXPECT_EQ(target.got.dataObject, &context) << "the issue's context travels as the data's object";
    }
    if (c.reaches == Reaches::kTarget) {
      EXPECT_FALSE(target.got.withData[0]);
    }
    EXPECT_EQ(only(styles->got), c.reaches == Reaches::kStyles);
    EXPECT_EQ(only(exports->got), c.reaches == Reaches::kExport);
    EXPECT_EQ(only(printing->got), c.reaches == Reaches::kPrint);
    EXPECT_EQ(only(catalog->got), c.reaches == Reaches::kCatalog);
    EXPECT_EQ(only(notations->got), c.reaches == Reaches::kNotation);
  }
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(Routing, ARaisingHandlerLeavesDoCommandNormally) {
  RaisingTarget raising;
  raising.Init();
  app->SetCommandTarget(&raising);
  // 1850 goes to a target in the plain form, the one that raises here. DoCommand has to stop the
  // exception, as its caller is not prepared for one.
  EXPECT_NO_THROW(app->DoCommand(1850, nullptr));
  EXPECT_NO_THROW(app->DoCommand(MkCmd::kTextCopy, nullptr));
  // raising is local and ends before the fixture's application, so it must not stay the target.
  app->ClearCommandTarget(&raising);
  EXPECT_EQ(app->GetCommandTarget(), nullptr);
}

TEST_F(Routing, TheTargetIsClearedOnlyByItselfOrItsDocument) {
  Recording<MkVControl> other;
  other.Init();
  app->SetCommandTarget(&target);
  // Clearing on behalf of a control that is not the target changes nothing, so a view that ends
  // late cannot take the target from its successor.
  app->ClearCommandTarget(&other);
  EXPECT_EQ(app->GetCommandTarget(), &target);
  // A target working for a document is cleared when that document leaves.
  auto* document = new StandInDocument(app.app, true);
  Recording<MkVControl> view;
  view.Init();
  // The first argument ties the view to the document, and through it RemoveDocument finds that the
  // target must go too.
  view.SetIdentity(document, nullptr, nullptr);
  app->SetCommandTarget(&view);
  EXPECT_EQ(app->LastDocument(), document);
  app->RemoveDocument(document);
  EXPECT_EQ(app->GetCommandTarget(), nullptr);
  EXPECT_EQ(app->SubControlCount(), 0) << "removed, not deleted";
  // RemoveDocument only takes the document off the list, so from then on the test has to delete
  // it.
  delete document;
}

TEST_F(Routing, DataCommandsOpenFor3056AndBeepOtherwise) {
  const int beeps = script.Beeps();
  app->Machine(1850, MkMake<MkMachineData>(std::make_unique<std::string>("x")));  // deleted all the same (no leak)
  EXPECT_EQ(script.Beeps() - beeps, 1);
  // Markup saved as markup: the parsed document has nothing to save when the test ends.
  MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  TempFile document("<doc/>", ".xml");
  app->Machine(MkCmd::kOpenFile, MkMake<MkMachineData>(std::make_unique<std::string>(document.Path())));
  EXPECT_EQ(app->SubControlCount(), 1);
  // A file that is not there is told before the chooser comes up.
  script.ExpectMessage("The file \"/no/such/file.xml\" that VkConfig.txt names to open at start does not exist.");
  // An empty answer stands for a cancelled chooser. Both expectations are queued before the call,
  // because the message and the chooser come up while Machine runs.
  script.ExpectChooser(std::nullopt);
  app->Machine(MkCmd::kOpenFile, MkMake<MkMachineData>(std::make_unique<std::string>("/no/such/file.xml")));
  EXPECT_EQ(script.Verify(), "");
  EXPECT_TRUE(app->CloseAll()) << "closed while the preferences say markup is saved as markup";
}

TEST_F(Routing, OpenFileCancelledLeavesNoDocumentAndNoMessage) {
  script.ExpectChooser(std::nullopt);
  app->DoCommand(MkCmd::kOpenFile, nullptr);
  EXPECT_EQ(app->SubControlCount(), 0);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(Routing, OpeningAMarkupFileMakesItsDocumentAndNewMakesAnother) {
  // Markup saved as markup: the parsed document has nothing to save when the test ends.
  MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  TempFile document("<doc/>", ".xml");
  script.ExpectChooser(document.Path());
  app->DoCommand(MkCmd::kOpenFile, nullptr);
  EXPECT_EQ(app->SubControlCount(), 1);
  // New makes an empty document, whose DTD asks for its first element: the new-element dialog
  // opens, its first button for the root.
  app->DoCommand(MkCmd::kNew, nullptr);
  EXPECT_EQ(app->SubControlCount(), 2);
  EXPECT_EQ(script.Verify(), "");
  // SubControlAt counts from 1, so with two documents listed 2 is the newer one, made by New.
  auto* made = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(2));
  ASSERT_TRUE(made);
  ASSERT_TRUE(made->GetEddMgr());
  auto* dialog = dynamic_cast<MkNewElDial*>(made->GetEddMgr()->GetElementDialog());
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->GetDialog());
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  // The dialog's items are found by interned name. The button known as kBeforeButton carries the
  // root label here, since an empty document has no element to insert before.
  auto* root = vcast<vbutton>(dialog->GetDialog()->FindItem(vnameIntern(MkNewElDial::kBeforeButton)));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetTitle(), MkNewElDial::kRootLabel);
  dialog->Close();
  EXPECT_TRUE(app->CloseAll()) << "closed while the preferences say markup is saved as markup";
}

TEST_F(Routing, EachDatabaseCommandSaysNoDatabaseOnce) {
  // The loop relies on the database numbers being consecutive: 6001 to 6006 gives the six messages
  // counted below. 6000, dbStoreDoc, lies outside it and only beeps, as the routing table shows.
  for (std::int32_t command = MkCmd::kDbCheckoutBatch; command <= MkCmd::kDbLoadDoc; ++command) {
    script.ExpectMessage(MkVAREKApp::kNoDatabase);
    app->DoCommand(command, nullptr);
    EXPECT_EQ(script.Verify(), "") << command;
  }
  EXPECT_EQ(script.Messages().size(), 6u);
  // The expected value is kBatchNameLength null characters, not an empty string. The comparison
  // includes the length, so a batch name of another size fails.
  EXPECT_EQ(app->GetBatchName(), std::string(MkVAREKApp::kBatchNameLength, '\0')) << "a fresh batch name";
}

TEST_F(Routing, PickingQuitInTheMenuEndsByTheFinalClose) {
  // Menus count from 0, unlike the documents of SubControlAt, so this is the first menu of the
  // bar.
  vmenuItem* quit = app->GetMainWindow()->GetMenuBar()->GetMenuAt(0)->FindItem(vnameIntern("Quit"));
  ASSERT_TRUE(quit);
  vsimulate::Pick(*quit);
  // The pick only posts the final close; without draining the queue the window would still be
  // open.
  DrainPosted();
  EXPECT_EQ(app->stops, 1);
  EXPECT_FALSE(app->GetMainWindow()->IsOpen());
}

// 1461 reaches the real export manager, which nothing lets carry it out: the user is told the
// command is not available, in a message box of its own, and nothing else happens.
TEST(ExportCommand1461, TellsTheUserTheCommandIsNotAvailable) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // Started without the Routing fixture, whose recorder would take the place of the real export
  // manager.
  StartedApp app;
  ASSERT_TRUE(MkExportMgr::Instance());
  EXPECT_EQ(MkExportMgr::Instance()->Command1461Query(), 0);
  // Done twice to show that the message comes at each try and not only at the first.
  for (int time = 1; time <= 2; ++time) {
    script.ExpectMessage(MkExportMgr::kNotAvailableText);
    app->DoCommand(MkCmd::kExport1461, nullptr);
    EXPECT_EQ(script.Verify(), "") << time;
  }
  // The parentheses matter: they pick the constructor that makes two copies of the text.
  EXPECT_EQ(script.Messages(), (std::vector<std::string>(2, MkExportMgr::kNotAvailableText)));
  EXPECT_EQ(script.Beeps(), 0);
  EXPECT_EQ(app->SubControlCount(), 0);
}

TEST(MkCommandTable, HoldsTheNamesAndNumbersOfEveryRow) {
  auto table = MkCommandTrap::CommandTable();
  ASSERT_EQ(table.size(), 145u);
  std::set<vname> names;
  for (const auto& entry : table) names.insert(entry.name);
  // Names are unique but numbers are not: SaveFile and dbSaveBatchEntry are both 3001, Invert and
  // guiFlip both 1299. A row can therefore be looked up by name but not by number alone.
  EXPECT_EQ(names.size(), 145u) << "no name twice";
  const struct {
    const char* name;
    std::int32_t number;
  } spots[] = {
      {"New", 3005},        {"Quit", 3057},        {"SaveFile", 3001},     {"dbSaveBatchEntry", 3001},
      {"assignAtts", 1850}, {"nlElAtts", 1850},    {"amAssignAtts", 1850}, {"Invert", 1299},
      {"guiFlip", 1299},    {"SaveAs", -1005},     {"aboutVAREK", 1701},   {"asOK", 1702},
      {"outputXSL", 3152},  {"frRefInsert", 5106}, {"dbLoadDoc", 6006}};
  for (const auto& spot : spots) {
    const MkCommandTrap::Entry* entry = MkCommandTrap::Find(vnameIntern(spot.name));
    ASSERT_TRUE(entry) << spot.name;
    EXPECT_EQ(entry->number, spot.number) << spot.name;
  }
  EXPECT_EQ(MkCommandTrap::Find(vnameIntern("NoSuchCommand")), nullptr);
}

// Every "command" the resource file's menus and layouts name.
void CollectCommands(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      // Only a string under "command" is a name; an object or array under that key is searched
      // like any other. {"items":[{"command":"Quit"},{"command":"Quit"}]} gives one entry, as the
      // set drops repeats. Other plain values end the descent.
      if (it.key() == "command" && it->is_string())
        out.insert(it->get<std::string>());
      else
        CollectCommands(*it, out);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) CollectCommands(child, out);
  }
}

TEST(MkCommandTable, EveryCommandTheResourceFileNamesIsInTheTable) {
  vresource file = vresource::Load(vresource::ProgramFile());
  ASSERT_TRUE(file.Find("varekMainMenu")) << vresource::ProgramFile();
  std::set<std::string> commands;
  CollectCommands(*file.Json(), commands);
  // Guards the loop below, which would pass without checking anything if the walk had found no
  // names.
  EXPECT_GT(commands.size(), 60u);
  for (const std::string& command : commands)
    EXPECT_TRUE(MkCommandTrap::Find(vnameIntern(command))) << "\"" << command << "\" is in no table row";
}

TEST(MkCommandTable, StartUpInstallsATrapPerNameInTheKitApplication) {
  StartedApp app;
  // The traps sit in the command space of the kit's application, so an application must have been
  // started before this lookup.
  vcommand* quit = vapplication::Current()->GetCommandSpace().FindCommand(vnameIntern("Quit"));
  auto* trap = vcast<MkCommandTrap>(quit);
  ASSERT_TRUE(trap);
  // The selector is the number of the table row, here 3057 for Quit.
  EXPECT_EQ(trap->GetSelector(), 3057);
  for (const auto& entry : MkCommandTrap::CommandTable())
    EXPECT_TRUE(vcast<MkCommandTrap>(vapplication::Current()->GetCommandSpace().FindCommand(entry.name)))
        << entry.name;
  // Issuing a trap is DoCommand: the final close road.
  vcommandContext context(vnameIntern("asOK"), vcommandContext::Origin::kButton);
  auto* close =
      vcast<MkCommandTrap>(vapplication::Current()->GetCommandSpace().FindCommand(vnameIntern("asOK")));
  ASSERT_TRUE(close);
  // The about command comes first so that asOK, 1702 in the table, is issued after 1701 has been
  // carried out.
  app->Machine(MkCmd::kAboutOpen);
  EXPECT_EQ(close->Issue(context), 1);
}

}  // namespace
