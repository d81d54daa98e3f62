// The element-definition manager: connecting to a document with and without a root element, its
// command table (which receiver each number reaches), the managers it makes and keeps, its modes
// and top level, and what it leaves when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkDefinitionDialogs.h"
#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/managers/MkNavigator.h"
#include "dtd/MkEddCommands.h"
#include "foundation/managers/MkEddMgr.h"
#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "foundation/managers/MkActiveContext.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

using MkContentType::kModelGroup;

// The document controller: notes the commands that reach it; its syntax is XML's.
class Controller : public MkManager, public MkDocumentServices {
 public:
  // The syntax manager is given the address of syntax, so syntax has to stay declared before
  // syntaxMgr: members are constructed in declaration order and destroyed in reverse.
  Controller() : syntaxMgr(nullptr, &syntax, nullptr) { Init(); }
  using MkManager::Machine;
  // A command stops here and is not handed on to MkManager, so the list holds exactly what the
  // manager under test sent, in order and with repeats.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return &syntaxMgr; }
  std::vector<std::int32_t> commands;
  MkDocSyntaxXML syntax{0};
  MkDocSyntaxMgrXML syntaxMgr;
};

// The application's command target.
class Shell : public MkShellQueries {
 public:
  // The object registers itself for its own lifetime, so it has to be constructed before a manager
  // starts asking and destroyed after that manager has gone. The fixture gets this from its member
  // order.
  Shell() { Install(this); }
  ~Shell() override { Remove(this); }
  // Only the latest target is kept, with no count of calls. A test that wants to prove the target
  // is not set again first clears the field to null.
  void SetCommandTarget(MkVControl* control) override { target = control; }
  MkVControl* target = nullptr;
};

// The style manager's client list.
class Styles : public MkStyleQueries {
 public:
  Styles() { Install(this); }
  ~Styles() override { Remove(this); }
  // Nothing filters duplicates: a client that registers twice gives two entries, which is how the
  // size checks notice a double registration.
  void AddClient(std::int32_t kind, MkVControl* client) override { clients.push_back({kind, client}); }
  void RemoveClient(MkVControl* client) override {
    // Entries are matched by client alone, whatever their kind, so one call drops each
    // registration of that client. An unknown client leaves the list as it was.
    std::erase_if(clients, [&](auto& c) { return c.second == client; });
  }
  std::vector<std::pair<std::int32_t, MkVControl*>> clients;
};

}  // namespace

// The edit manager as the interface floor registers it: found by its class name.
class MkEditMgrVCtrl : public MkVControl, public MkEditMgrServices {
  VK_DECLARE_CLASS(MkEditMgrVCtrl)
 public:
  // Instances are counted in Init and Destroy, not in constructor and destructor, so live tells
  // how many were set up and not yet taken down. The base is set up first here and taken down last
  // in Destroy.
  void Init() override {
    MkVControl::Init();
    ++live;
    last = this;
  }
  void Destroy() override {
    --live;
    // Only the newest instance clears the pointer. If an older one goes while a newer one lives,
    // last still points at the newer one.
    if (last == this) last = nullptr;
    MkVControl::Destroy();
  }
  // The arguments are kept whole so a test can compare each one. Attaching with the active context
  // as model is what makes this control hear the context's announcements, and the owner it is
  // given is the element-definition manager.
  void SetUpEditMgr(const MkEditMgrArgs& given) override {
    args = given;
    Attach(given.document, given.key, given.context, nullptr, nullptr, given.owner, MkEddMgr::kEditMgrKind);
  }
  using MkVControl::Machine;
  // The active context's announcements (it is the context's client) are counted apart from
  // what the element-definition manager passes on.
  void Machine(std::int32_t command) override {
    // Returning before the push keeps these announcements out of commands. Otherwise each change
    // of the current node would add an entry, and the tests comparing the exact command list would
    // fail.
    if (command == MkEddCmd::kCurrentChanged) {
      ++contextChanges;
      return;
    }
    commands.push_back(command);
  }
  // The insertions of the new-element dialog name their place in the data.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    // The place is noted first and the command then takes the ordinary path, so an insertion shows
    // in both lists. Without data only the command is noted, which leaves placed and commands with
    // different lengths.
    if (data) placed.push_back(data->GetObject());
    Machine(command);
  }

  MkEditMgrArgs args;
  std::vector<vinstance*> placed;
  std::vector<std::int32_t> commands;
  int contextChanges = 0;
  // Shared by all instances and across tests, and compared with absolute numbers, so a test that
  // left an edit manager behind would upset the counts of later ones.
  static inline int live = 0;
  static inline MkEditMgrVCtrl* last = nullptr;
};
// This registration makes the class findable by name. The name has to agree with
// MkEddMgr::kEditMgrClass, and the class sits outside the unnamed namespaces around it.
VK_DEFINE_CLASS(MkEditMgrVCtrl, MkVControl)

namespace {

// Notes each command the manager's Machine is given, its own included.
class Recording : public MkEddMgr {
 public:
  using MkEddMgr::Machine;
  using MkEddMgr::MkEddMgr;
  // The command is noted before it is carried out, so a command the manager sends itself while
  // handling another appears after its cause: kParseComplete, then kCreateEl.
  void Machine(std::int32_t command) override {
    seen.push_back(command);
    MkEddMgr::Machine(command);
  }
  std::vector<std::int32_t> seen;
};

// Init runs in the constructor, so the document can be a plain fixture member or a local and is
// ready for clients at once.
struct ReadyDoc : MkDataDoc {
  ReadyDoc() { Init(); }
};

// The key given to the managers made here. Tests look for the same value in the attribute manager
// and in the edit manager's arguments; a second document's manager takes the next number.
constexpr std::intptr_t kFileRef = 0x5eed;

// doc (sec+); sec (title); title #PCDATA. The DTD has its root only once Build ran.
class EddMgrTest : public ::testing::Test {
 protected:
  // The main event queue outlives a single test, so it is drained first; an event left by an
  // earlier test would otherwise be delivered in this one. The element pointers are set here but
  // belong to the model's side, not to the fixture.
  EddMgrTest() {
    veventQueue::Main().Drain();
    title = m.Element("title");
    sec = m.Element("sec", kModelGroup, MkConnector::kSequence, {{title}});
    doc = m.Element("doc", kModelGroup, MkConnector::kSequence, {Plus(sec)});
    data.SetDTDModel(m.model);
  }
  ~EddMgrTest() override {
    // A test that disposes the manager itself, or has its document delete it, must set the pointer
    // to null, or it would be disposed a second time here. This runs in the destructor body, while
    // the document, model and ports are still alive.
    if (manager) manager->Dispose(0);
    veventQueue::Main().Drain();
  }
  void BuildRoot() { m.Build(doc); }
  // Only constructs: no root is built, no command is sent and no edit manager exists yet. The
  // fixture remembers one manager, so an earlier one has to be disposed before this is called
  // again.
  Recording* Make() {
    manager = new Recording(&controller, kFileRef, &data);
    return manager;
  }
  // A manager connected to a DTD with its root, with its edit manager.
  Recording* Connected() {
    // The order matters. With the root built first, kParseComplete connects instead of asking for
    // the new-element dialog, and with the edit manager already made there is a receiver for what
    // connecting passes on.
    BuildRoot();
    Make();
    manager->CreateEditMgr(&data);
    manager->Machine(MkEddCmd::kParseComplete);
    return manager;
  }
  // The tests use the result without checking it, so CreateEditMgr must have run first, directly
  // or through Connected.
  MkEditMgrVCtrl* Edit() { return vcast<MkEditMgrVCtrl>(manager->GetEditMgr()); }

  // The ports come first and the document last among the objects, so on destruction the document
  // goes before the model it refers to, and the ports go after both.
  Shell shell;
  Styles styles;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  Controller controller;
  UnitModel m;
  MkElement* title;
  MkElement* sec;
  MkElement* doc;
  ReadyDoc data;
  // Not an owning pointer: the manager ends through Dispose, or with the clients of its document.
  Recording* manager = nullptr;
};

// Two rounds with the same manager. In the first the definitions have no root, so it sends itself
// kCreateEl, and as this fixture installs no dialogs the attempt ends in the message. In the
// second the root exists and the same command connects it.
TEST_F(EddMgrTest, WithoutARootElementItBecomesTheTargetAndAsksForTheNewElementDialog) {
  Make();
  script.ExpectMessage("not built yet");
  manager->Machine(MkEddCmd::kParseComplete);

  EXPECT_EQ(shell.target, manager);
  EXPECT_EQ(manager->seen, (std::vector<std::int32_t>{MkEddCmd::kParseComplete, MkEddCmd::kCreateEl}));
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(manager->GetCurrentNode(), nullptr);
  EXPECT_EQ(manager->IsAtRoot(), 1);
  EXPECT_EQ(m.model->ClientForKind(MkEddMgr::kControlKind), nullptr) << "not connected without a root";

  // The root element made, the manager connects and the root becomes current after all.
  BuildRoot();
  // Cleared so that the second kParseComplete can be seen not to claim the target again; the first
  // round had left the manager there.
  shell.target = nullptr;
  manager->Machine(MkEddCmd::kParseComplete);
  EXPECT_EQ(shell.target, nullptr);
  EXPECT_EQ(manager->GetCurrentNode(), m.model->GetTreeRoot());
  EXPECT_EQ(m.model->ClientForKind(MkEddMgr::kControlKind), manager);
}

// After the first connection the current node is moved to the first child and both kRootCurrent
// and kParseComplete are sent again. Neither may pull the current node back to the root or add a
// second client entry.
TEST_F(EddMgrTest, ConnectingTakesTheDefinitionsAndMakesTheRootCurrentOnce) {
  Connected();
  MkEddData* root = m.model->GetTreeRoot();
  EXPECT_EQ(manager->GetEddInfo(), m.model);
  EXPECT_EQ(manager->GetCurrentNode(), root);
  EXPECT_EQ(manager->GetTopLevel(), m.model->GetTopNode());
  EXPECT_EQ(shell.target, nullptr);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(data.ClientForKind(MkEddMgr::kControlKind), manager);
  EXPECT_EQ(m.model->ClientForKind(MkEddMgr::kControlKind), manager);

  MkEddData* section = m.Node({1});
  manager->SetCurrentNode(section);
  EXPECT_EQ(manager->IsAtRoot(), 0);
  manager->Machine(MkEddCmd::kRootCurrent);
  manager->Machine(MkEddCmd::kParseComplete);
  EXPECT_EQ(manager->GetCurrentNode(), section) << "the root is made current only the first time";

  // Connecting again registers once.
  std::int32_t clients = m.model->GetClients() ? m.model->GetClients()->Count() : 0;
  // Counts every client of the definitions, not only those of the manager's kind, so a second
  // registration under another kind would show too.
  EXPECT_EQ(clients, 1);
}

// Which receiver each command number reaches.
enum class Receiver { Nothing, Document, Edit, Beep, Message };

// One row: a command number and the single place it may show up. Receiver::Nothing means that none
// of the four observed places reacts, not that the manager ignores the number.
struct Routing {
  std::int32_t command;
  Receiver receiver;
};

class EddMgrRoutingTest : public EddMgrTest, public ::testing::WithParamInterface<Routing> {};

// Sends one number to a freshly connected manager and collects each place that reacted. Comparing
// the whole list with the one expected receiver also catches extra reactions: 1099 must give
// {Edit}, and an additional beep would give {Edit, Beep} and fail.
TEST_P(EddMgrRoutingTest, TheCommandReachesItsReceiver) {
  const Routing routing = GetParam();
  Connected();
  // Connecting may already have passed commands to the edit manager, and those must not count as a
  // reaction to the number under test.
  Edit()->commands.clear();
  // The message has to be announced to the script beforehand. The closing Verify then fails both
  // when it does not come and when a different one does.
  if (routing.receiver == Receiver::Message) script.ExpectMessage(MkEddMgr::kWindowNotBuiltText);
  const int beeps = script.Beeps();

  manager->Machine(routing.command);
  // Posted commands arrive only when the queue is drained. Without this, 1363, which posts to the
  // edit manager instead of sending, would look as if it reached nothing.
  veventQueue::Main().Drain();

  std::vector<Receiver> reached;
  if (!controller.commands.empty()) {
    reached.push_back(Receiver::Document);
    // The document has to get the number unchanged and once. For the edit manager just the fact of
    // a command is checked, since 1363 arrives there as another number.
    EXPECT_EQ(controller.commands, std::vector<std::int32_t>{routing.command});
  }
  if (!Edit()->commands.empty()) reached.push_back(Receiver::Edit);
  if (script.Beeps() > beeps) reached.push_back(Receiver::Beep);
  if (!script.Messages().empty()) reached.push_back(Receiver::Message);
  std::vector<Receiver> expected;
  if (routing.receiver != Receiver::Nothing) expected.push_back(routing.receiver);
  EXPECT_EQ(reached, expected);
  EXPECT_EQ(script.Verify(), "");
}

// A manager connected to doc (sec+) with the root current is assumed throughout. The navigator's
// beeps and the window messages follow from that state and from the absence of installed dialogs,
// so a richer fixture would need other rows.
constexpr Routing kRoutings[] = {
    // The edit manager's; 1363 posts it 1908.
    {1099, Receiver::Edit},
    {1952, Receiver::Edit},
    {1953, Receiver::Edit},
    {1954, Receiver::Edit},
    {1955, Receiver::Edit},
    {1353, Receiver::Edit},
    {1370, Receiver::Edit},
    {1363, Receiver::Edit},
    // Applying aliases without the dialog still shows them.
    {1451, Receiver::Edit},
    // The document controller's: 1298 and every number the table does not list.
    {1298, Receiver::Document},
    {0, Receiver::Document},
    {1101, Receiver::Document},
    {1210, Receiver::Document},
    {1215, Receiver::Document},
    {1227, Receiver::Document},
    {1306, Receiver::Document},
    {1351, Receiver::Document},
    {1355, Receiver::Document},
    {1400, Receiver::Document},
    {1404, Receiver::Document},
    {1450, Receiver::Document},
    {1452, Receiver::Document},
    {1510, Receiver::Document},
    {1838, Receiver::Document},
    {1843, Receiver::Document},
    {1850, Receiver::Document},
    {1855, Receiver::Document},
    {1951, Receiver::Document},
    {1956, Receiver::Document},
    {1966, Receiver::Document},
    {1968, Receiver::Document},
    {3001, Receiver::Document},
    {3149, Receiver::Document},
    {3152, Receiver::Document},
    // Refused, and the add buttons without the new-element dialog.
    {1300, Receiver::Beep},
    {1841, Receiver::Beep},
    {1842, Receiver::Beep},
    {1851, Receiver::Beep},
    {1852, Receiver::Beep},
    {1853, Receiver::Beep},
    {1854, Receiver::Beep},
    // The navigator's, from the root: nothing above it, beside it or round it.
    {1301, Receiver::Beep},
    {1303, Receiver::Beep},
    {1960, Receiver::Beep},
    {1967, Receiver::Beep},
    // No dialogs are installed here: those that open a window or a dialog say it is not built.
    {1211, Receiver::Message},
    {1221, Receiver::Message},
    {1350, Receiver::Message},
    {1352, Receiver::Message},
    {1354, Receiver::Message},
    {1362, Receiver::Message},
    {1369, Receiver::Message},
    {1839, Receiver::Message},
    // No effect, or the manager's own (modes, the current node, the top level), or a window's.
    {1102, Receiver::Nothing},
    {1150, Receiver::Nothing},
    {1212, Receiver::Nothing},
    {1213, Receiver::Nothing},
    {1214, Receiver::Nothing},
    {1222, Receiver::Nothing},
    {1223, Receiver::Nothing},
    {1224, Receiver::Nothing},
    {1225, Receiver::Nothing},
    {1226, Receiver::Nothing},
    {1296, Receiver::Nothing},
    {1297, Receiver::Nothing},
    {1299, Receiver::Nothing},
    // Return at the end of the tree lands on the root again.
    {1305, Receiver::Nothing},
    {1360, Receiver::Nothing},
    {1371, Receiver::Nothing},
    {1401, Receiver::Nothing},
    {1402, Receiver::Nothing},
    {1403, Receiver::Nothing},
    {1421, Receiver::Nothing},
    {1425, Receiver::Nothing},
    {1432, Receiver::Nothing},
    {1433, Receiver::Nothing},
    {1505, Receiver::Nothing},
    {1509, Receiver::Nothing},
    {1840, Receiver::Nothing},
    {1905, Receiver::Nothing},
    {3150, Receiver::Nothing},
    {3151, Receiver::Nothing},
};

INSTANTIATE_TEST_SUITE_P(Table, EddMgrRoutingTest, ::testing::ValuesIn(kRoutings),
                         [](const ::testing::TestParamInfo<Routing>& info) {
                           // The number makes the test name, for example Command1099.
                           // Parameterized test names must be unique, so a number may stand in the
                           // table only once.
                           return "Command" + std::to_string(info.param.command);
                         });

// The current node is the active context's: a node another window sets there (1150) is the
// manager's current node, and the edit and attribute managers share the same context.
TEST_F(EddMgrTest, TheActiveContextsCurrentNodeIsFollowed) {
  // Checks both directions: first the context is changed and the manager must follow, then the
  // manager's node is changed and the context and its other client must follow.
  Connected();
  MkActiveContext* context = manager->GetActiveContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetDefinition(), m.model->GetTreeRoot()) << "the root went to the context";
  EXPECT_EQ(Edit()->args.context, context);
  EXPECT_EQ(Edit()->GetModel(), context);
  EXPECT_EQ(manager->GetAttributeMgr(&data)->GetModel(), context);

  MkEddData* section = m.Node({1});
  // Connecting has already caused announcements, so the count is compared with its value at this
  // point and not with zero.
  const int before = Edit()->contextChanges;
  // The last argument names the sender. With the edit manager as sender it gets no announcement of
  // its own change, while the element-definition manager still sees the new node.
  context->Set(section, nullptr, 0, Edit());
  EXPECT_EQ(manager->GetCurrentNode(), section);
  EXPECT_EQ(Edit()->contextChanges, before) << "the sender is left out";

  manager->SetCurrentNode(m.model->GetTreeRoot());
  EXPECT_EQ(context->GetDefinition(), m.model->GetTreeRoot());
  EXPECT_EQ(Edit()->contextChanges, before + 1) << "the edit manager learns of the new node";
}

// Separates the two ways to the edit manager. 1099 is there as soon as Machine returns, while
// kRefreshLater puts kEditRefresh into the event queue and it arrives at the drain.
TEST_F(EddMgrTest, TheEditManagerGetsWhatIsPassedAndPosted) {
  Connected();
  manager->Machine(1099);
  manager->Machine(MkEddCmd::kRefreshLater);
  EXPECT_EQ(Edit()->commands, std::vector<std::int32_t>{1099}) << "1908 is posted, not sent";
  veventQueue::Main().Drain();
  EXPECT_EQ(Edit()->commands, (std::vector<std::int32_t>{1099, MkEddCmd::kEditRefresh}));
}

TEST_F(EddMgrTest, WithoutAnEditManagerOrAControllerItsCommandsGoNowhere) {
  BuildRoot();
  // Made straight from the definitions, on the stack, with neither a controller nor a document. It
  // ends with the scope, so Dispose is not called on it.
  MkEddMgr alone(m.model);
  for (std::int32_t command : {1099, 1353, 1363, 1370, 1952, 1298, 4711}) alone.Machine(command);
  veventQueue::Main().Drain();
  // The list holds one alias toggle, which took the mode from 0 to 1: the manager does its own
  // part of a command even when there is nobody to pass it to.
  EXPECT_EQ(alone.GetAliasMode(), 1);
  EXPECT_EQ(script.Verify(), "");
}

// The first call makes the attribute manager as a client of the given document; later calls return
// that one whatever they are given, null included.
TEST_F(EddMgrTest, TheAttributeManagerIsMadeOnceAndGoesWithTheManager) {
  Make();
  MkAttributeMgr* attributes = manager->GetAttributeMgr(&data);
  ASSERT_NE(attributes, nullptr);
  EXPECT_EQ(manager->GetAttributeMgr(&data), attributes);
  EXPECT_EQ(manager->GetAttributeMgr(nullptr), attributes);
  EXPECT_EQ(attributes->GetId(), &controller);
  EXPECT_EQ(attributes->GetKey(), kFileRef);
  EXPECT_EQ(attributes->GetOwner(), manager);
  EXPECT_EQ(data.ClientForKind(MkAttributeMgr::kControlKind), attributes);

  manager->Dispose(0);
  manager = nullptr;
  // The document outlives the manager here, so an attribute manager that was left registered would
  // still be found under its kind.
  EXPECT_EQ(data.ClientForKind(MkAttributeMgr::kControlKind), nullptr);
}

// Both managers are clients of the document, and this manager also owns the attribute manager.
// Deleting the document's clients therefore reaches the attribute manager by two ways, and it must
// be deleted by just one of them.
TEST_F(EddMgrTest, ADocumentObjectThatDeletesItsClientsTakesBothManagersOnce) {
  Make();
  manager->GetAttributeMgr(&data);
  manager->CreateEditMgr(&data);
  // The attribute manager goes first (the last client), then this manager with the rest.
  data.DeleteAllClients();
  // The manager has already been deleted along with the other clients, so the fixture must not
  // dispose it again.
  manager = nullptr;
  EXPECT_EQ(MkEditMgrVCtrl::live, 0);
  EXPECT_EQ(data.GetClients() ? data.GetClients()->Count() : 0, 0);
}

// The first call finds the class by name and hands it its arguments; the second call must return
// the same control. Going with the manager is checked by live falling back to 0.
TEST_F(EddMgrTest, TheEditManagerIsMadeByItsClassNameAndKept) {
  Make();
  MkVControl* edit = manager->CreateEditMgr(&data);
  ASSERT_NE(MkEditMgrVCtrl::last, nullptr);
  EXPECT_EQ(edit, MkEditMgrVCtrl::last);
  EXPECT_EQ(manager->CreateEditMgr(&data), edit) << "one editing window per document";
  EXPECT_EQ(MkEditMgrVCtrl::live, 1);
  const MkEditMgrArgs& args = MkEditMgrVCtrl::last->args;
  EXPECT_EQ(args.document, &controller);
  EXPECT_EQ(args.key, kFileRef);
  EXPECT_EQ(args.owner, manager);
  EXPECT_EQ(args.documentData, &data);
  EXPECT_EQ(edit->GetOwner(), manager);

  manager->Dispose(0);
  manager = nullptr;
  EXPECT_EQ(MkEditMgrVCtrl::live, 0);
}

// Three ways to get null: a name nobody registered, a registered class that is not a control, and
// a control without the edit manager's services.
TEST(MkMakeEditMgr, MakesOnlyARegisteredEditManager) {
  EXPECT_EQ(MkMakeEditMgr("NoSuchClass", {}), nullptr);
  EXPECT_EQ(MkMakeEditMgr("MkHandle", {}), nullptr) << "not a control";
  EXPECT_EQ(MkMakeEditMgr("MkVControl", {}), nullptr) << "a control, but no edit manager";
  MkVControl* made = MkMakeEditMgr(MkEddMgr::kEditMgrClass, {});
  EXPECT_NE(vcast<MkEditMgrVCtrl>(made), nullptr);
  // Made with empty arguments, it has no owner that would end it, so the test deletes it.
  delete made;
}

// The two modes start differently, alias at 0 and link at 1. Each alias toggle is also passed to
// the edit manager, so two toggles leave two entries there.
TEST_F(EddMgrTest, AliasAndLinkModesToggle) {
  Connected();
  EXPECT_EQ(manager->GetAliasMode(), 0);
  EXPECT_EQ(manager->GetLinkMode(), 1);
  manager->Machine(MkEddCmd::kAlias);
  EXPECT_EQ(manager->GetAliasMode(), 1);
  manager->Machine(MkEddCmd::kAlias);
  EXPECT_EQ(manager->GetAliasMode(), 0);
  EXPECT_EQ(Edit()->commands, (std::vector<std::int32_t>{MkEddCmd::kAlias, MkEddCmd::kAlias}));
  manager->Machine(MkEddCmd::kToggleLink);
  EXPECT_EQ(manager->GetLinkMode(), 0);
  manager->Machine(MkEddCmd::kToggleLink);
  EXPECT_EQ(manager->GetLinkMode(), 1);
}

// Both commands move the document's top node to the current node. They differ in what follows:
// kSetTopLevelOnly leaves the edit manager untold, while kSetTopLevel is passed on to it.
TEST_F(EddMgrTest, TheCurrentNodeBecomesTheTopLevel) {
  Connected();
  MkEddData* section = m.Node({1});
  ASSERT_NE(section, nullptr);
  manager->SetCurrentNode(section);
  manager->Machine(MkEddCmd::kSetTopLevelOnly);
  EXPECT_EQ(m.model->GetTopNode(), section);
  EXPECT_EQ(manager->GetTopLevel(), section);
  EXPECT_TRUE(Edit()->commands.empty());

  manager->SetCurrentNode(m.model->GetTreeRoot());
  manager->Machine(MkEddCmd::kSetTopLevel);
  EXPECT_EQ(m.model->GetTopNode(), m.model->GetTreeRoot());
  EXPECT_EQ(Edit()->commands, std::vector<std::int32_t>{MkEddCmd::kSetTopLevel});

  // No current node: the document keeps its top level.
  manager->SetCurrentNode(nullptr);
  // A null current node must not be stored as top level: the root set just before stays.
  manager->Machine(MkEddCmd::kSetTopLevelOnly);
  EXPECT_EQ(m.model->GetTopNode(), m.model->GetTreeRoot());
}

TEST_F(EddMgrTest, AChangedElementMatchMarksTheDefinitionsChanged) {
  Connected();
  // Building and connecting may have marked the definitions changed already, so the mark is
  // cleared for the command to set it anew.
  m.model->ClearChanged();
  manager->Machine(MkEddCmd::kElementMatchChanged);
  EXPECT_TRUE(m.model->IsChanged());
}

// Two managers share one set of definitions, each with its own document. When the first goes it
// has to withdraw from the style manager, its document and the definitions, without taking the
// second one's entries along.
TEST_F(EddMgrTest, ItWatchesTheStyleManagerTheDocumentAndTheDefinitionsUntilItGoes) {
  Connected();
  ASSERT_EQ(styles.clients.size(), 1u);
  EXPECT_EQ(styles.clients[0], std::make_pair(MkEddMgr::kControlKind, static_cast<MkVControl*>(manager)));

  // A second document's manager over the same definitions.
  ReadyDoc other;
  other.SetDTDModel(m.model);
  auto* second = new MkEddMgr(&controller, kFileRef + 1, &other);
  second->Machine(MkEddCmd::kParseComplete);

  manager->Dispose(0);
  manager = nullptr;
  EXPECT_EQ(data.ClientForKind(MkEddMgr::kControlKind), nullptr);
  ASSERT_NE(m.model->GetClients(), nullptr);
  EXPECT_EQ(m.model->GetClients()->Count(), 1) << "the definitions keep no freed client";
  // The lookup by kind must now give the second manager. A freed first entry of the same kind
  // would be found in its place.
  EXPECT_EQ(m.model->ClientForKind(MkEddMgr::kControlKind), second);
  ASSERT_EQ(styles.clients.size(), 1u);
  EXPECT_EQ(styles.clients[0].second, second);

  // The definitions tell their clients; only the live manager hears it.
  m.model->MachineToClients(nullptr, MkEddCmd::kDialogActivated);
  // The fixture knows nothing of this manager, so it is disposed by hand, and before the local
  // document it was made for goes out of scope.
  second->Dispose(0);
  EXPECT_TRUE(styles.clients.empty());
  EXPECT_EQ(m.model->ClientForKind(MkEddMgr::kControlKind), nullptr);
}

// While paths are remembered, every answer is the one a fresh lookup gives: for repeated,
// interleaved, failing and too long paths, more of them than are kept.
TEST(MkEddMgrPathLookups, RememberedPathsAnswerAsAFreshLookup) {
  using namespace MkConnector;
  // Builds doc (sec+), sec (title, para+) and para with em. Steps are child positions counted from
  // 1, so {1, 2, 1} goes from doc to sec, on to its second child para, and ends at em.
  UnitModel m;
  MkElement* title = m.Element("title");
  MkElement* em = m.Element("em");
  MkElement* para = m.Element("para", MkContentType::kMixed, kChoice, {Star(em)});
  MkElement* sec = m.Element("sec", kModelGroup, kSequence, {{title}, Plus(para)});
  m.Build(m.Element("doc", kModelGroup, kSequence, {Plus(sec)}));
  // Fifteen lookups over nine different paths. Long and short ones alternate, so an answer
  // remembered for {1, 2, 1} must not be given for its beginning {1, 2}, nor for the longer {1, 2,
  // 1, 1}. {9} is asked twice, so a failed lookup is repeated as well.
  const std::vector<std::vector<std::int16_t>> kPaths = {
      {1, 2, 1}, {1, 2}, {1, 2, 1}, {1, 2}, {}, {1, 1}, {9}, {1, 2, 1, 1}, {1, 2},
      {1, 2, 1, 5}, {1, 1, 1, 1, 1, 1, 1, 1}, {1}, {1, 2, 1}, {9}, {1, 1},
  };
  // The yardstick: it asks the model directly instead of the manager whose lookups are being
  // remembered, so the two answers come by different calls.
  auto fresh = [&](const std::vector<std::int16_t>& path) {
    return m.model->NodeAtSteps(path.data(), static_cast<std::int32_t>(path.size()));
  };
  // Remembering is limited to the stretch between this call and EndPathLookups. The tree must not
  // change in between for the comparison to mean anything, and here it does not.
  m.manager.BeginPathLookups();
  for (const auto& path : kPaths)
    EXPECT_EQ(m.manager.NodeAtSteps(path.data(), static_cast<std::int32_t>(path.size())), fresh(path))
        << path.size() << " steps";
  m.manager.EndPathLookups();
  // After the end a lookup must still work. The count 3 is the length of the first path.
  EXPECT_EQ(m.manager.NodeAtSteps(kPaths[0].data(), 3), m.Node({1, 2, 1}));
  // Keeps the check above from passing by two nulls being equal.
  EXPECT_NE(m.Node({1, 2, 1}), nullptr);
  EXPECT_EQ(fresh({9}), nullptr);
}


// ---- the new-element and alias dialogs ----------------------------------------------------------

// The dialogs as the interface floor would make them: the test sets the choices and reads back
// what the manager told them.
struct FakeElementDialog : MkDefinitionDialogs::ElementDialog {
  // An empty name is reported as null, which is the "no name" case. Otherwise each call makes a
  // new handle to which the fake keeps no pointer.
  MkHandle* GetName() override { return name.empty() ? nullptr : new MkHandle(name.c_str()); }
  std::int32_t GetContentType() override { return type; }
  std::int32_t GetConnector() override { return connector; }
  // Just the pointer is kept, so a test can check that the dialog works on the definitions' own
  // list and not on a copy.
  void SetElementList(MkIList* list) override { elements = list; }
  void UpdateAddLabel() override { ++labels; }
  void UpdateButtons() override { ++buttons; }
  // The values are kept in order, so switching the notification off and on again around a change
  // shows as {0, 1}.
  void SetListNotify(std::int32_t on) override { notify.push_back(on); }
  void SetTitle(const MkHandle* given) override { title = given ? Text(given) : "(none)"; }
  void Show() override { ++shown; }
  void Raise() override { ++raised; }
  void Close() override { ++closed; }
  // The handle itself must not be null; a handle without text gives an empty string.
  static std::string Text(const MkHandle* handle) {
    const auto* text = handle->GetText();
    return text ? *text : std::string();
  }
  std::string name;
  std::int32_t type = MkContentType::kModelGroup;
  std::int32_t connector = MkConnector::kSingle;
  MkIList* elements = nullptr;
  int labels = 0, buttons = 0, shown = 0, raised = 0, closed = 0;
  std::vector<std::int32_t> notify;
  std::string title;
};

struct FakeAliasDialog : MkDefinitionDialogs::AliasDialog {
  void Notify(std::int32_t code) override { notified.push_back(code); }
  // Keeps the last node shown, null included, so the test sees which node the manager told the
  // dialog about and not how often.
  void ShowElement(MkEddData* node) override { shownNode = node; }
  void SetTitle(const MkHandle*) override {}
  void Show() override { ++shown; }
  void Raise() override { ++raised; }
  std::vector<std::int32_t> notified;
  MkEddData* shownNode = nullptr;
  int shown = 0, raised = 0;
};

// A view of the diagram as the interface floor makes it: one per node, a client of the node
// with the manager as owner; it notes the commands it is given.
class FakeClump : public MkVControl {
 public:
  // Attaching to the node under kClumpKind is what lets ViewIn and DiagramClients find this view.
  // The manager goes in as owner because Build takes it from there for the child views. A null
  // parent makes a root view, which its window has to delete.
  FakeClump(MkEddData* node, MkVControl* parent, MkEddMgr* manager) {
    Init();
    Attach(nullptr, 0, node, nullptr, parent, manager, MkEddData::kClumpKind);
    if (parent) parent->AppendSubControl(this);
    ++live;
  }
  ~FakeClump() override { --live; }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  // The views of the node's children, `depth` levels down.
  void Build(std::int32_t depth) {
    // Stops when the model is no node, the depth is used up or views below exist already. A
    // repeated call therefore adds no duplicates, but it does not deepen a level that is already
    // open either.
    auto* node = vcast<MkEddData>(GetModel());
    if (!node || depth <= 0 || SubControlCount() > 0) return;
    // Children are counted from 1. With depth 1 on doc (sec+, br?) this makes the views of sec and
    // br; their own Build gets depth 0 and returns at once.
    for (std::int32_t p = 1; p <= node->ChildCount(); ++p)
      (new FakeClump(vcast<MkEddData>(node->ChildAt(p)), this, static_cast<MkEddMgr*>(GetOwner())))->Build(depth - 1);
  }
  std::vector<std::int32_t> commands;
  static inline int live = 0;
};

struct FakeDefinitionWindow : MkDefinitionDialogs::Window {
  explicit FakeDefinitionWindow(MkEddMgr* given) : manager(given) {}
  // Deletes the remaining views through the same way a rebuild takes them down, so none stays
  // behind as a client of a node that outlives the window.
  ~FakeDefinitionWindow() override { NewDiagram(nullptr); }
  MkVControl* NewDiagram(MkEddData* node) override {
    // The old tree goes before the new one is made. The other way round, a node would for a while
    // have two views for the same manager.
    if (root) root->DeleteSelf();
    root = nullptr;
    // The null of a take-down is noted as well, so one rebuild reads as root, null, root.
    roots.push_back(node);
    if (!node) return nullptr;
    root = new FakeClump(node, nullptr, manager);
    root->Build(1);  // the views below the root's children open along a path
    return root;
  }
  MkVControl* GetDiagram() override { return root; }
  // Walks down the path, opening one level before each step. For {1, 1} the root's children are
  // there already, so the first Build does nothing; the view of sec then gets its children, and
  // the walk ends at the view of title. A step without a view ends the loop.
  void OpenAlong(MkIList* path) override {
    MkVControl* view = root;
    for (std::int32_t p = 1; view && p <= path->Count(); ++p) {
      static_cast<FakeClump*>(view)->Build(1);
      view = view->SubControlAt(path->NumberAt(p));
    }
  }
  void Reveal(MkVControl* view) override { revealed = view; }
  // The pair keeps both node and force flag, so a test can tell a forced display from an ordinary
  // one.
  void ShowPath(MkEddData* node, bool force) override { paths.push_back({node, force}); }
  void ShowFlip(std::int32_t value) override { flip = value; }
  void ShowLink(std::int32_t value) override { link = value; }
  bool HasFocus() override { return false; }
  void Redraw() override { ++redraws; }
  void SetTitle(const MkHandle* given) override { title = given && given->GetText() ? *given->GetText() : "(none)"; }
  void Show() override { ++shown; }
  MkEddMgr* manager;
  FakeClump* root = nullptr;
  std::vector<MkEddData*> roots;
  std::vector<std::pair<MkEddData*, bool>> paths;
  MkVControl* revealed = nullptr;
  // The manager passes 0 or 1 here, so -1 means that the window has not been told yet.
  std::int32_t flip = -1, link = -1;
  int redraws = 0, shown = 0;
  std::string title;
};

struct FakeCommentPage : MkDefinitionDialogs::CommentPage {
  void SetObject(MkEddData* node) override { object = node; }
  // Null text is kept apart from empty text, which would otherwise look the same in a comparison.
  void SetText(const std::string* given) override { text = given ? *given : "(null)"; }
  void Redraw() override { ++redraws; }
  void SetTitle(const MkHandle*) override {}
  void Show() override { ++shown; }
  MkEddData* object = nullptr;
  std::string text;
  int redraws = 0, shown = 0;
};

class EddMgrDialogs : public MkDefinitionDialogs {
 public:
  EddMgrDialogs() { Install(this); }
  ~EddMgrDialogs() override { Remove(this); }
  // Keeps a pointer to what was made last and never deletes it. The pointer does not turn null
  // when the window ends, so it may be used only while the manager lives.
  MkDefinitionDialogs::Window* NewWindow(MkManager*, MkEddMgr* manager) override {
    return window = new FakeDefinitionWindow(manager);
  }
  // The kind chooses which pointer remembers the page; anything but kElementCommentPage counts as
  // the doctype page. The node given at making is stored at once, so the page has its object even
  // if SetObject is not called.
  MkDefinitionDialogs::CommentPage* NewCommentPage(MkManager*, MkEddMgr*, MkEddData* node, std::int32_t kind) override {
    auto* page = new FakeCommentPage;
    page->object = node;
    (kind == MkEddMgr::kElementCommentPage ? elementPage : doctypePage) = page;
    return page;
  }
  FakeDefinitionWindow* window = nullptr;
  FakeCommentPage* elementPage = nullptr;
  FakeCommentPage* doctypePage = nullptr;
  MkDefinitionDialogs::ElementDialog* NewElementDialog(MkManager*, MkEddMgr*) override { return element = new FakeElementDialog; }
  // The list goes into the factory's field, not into the dialog, since an alias dialog gets it
  // just once, on being made.
  MkDefinitionDialogs::AliasDialog* NewAliasDialog(MkManager*, MkEddMgr*, MkIList* list) override {
    elements = list;
    return alias = new FakeAliasDialog;
  }
  FakeElementDialog* element = nullptr;
  FakeAliasDialog* alias = nullptr;
  MkIList* elements = nullptr;
};

// doc (sec+, br?); sec (title); title #PCDATA; br EMPTY; p (#PCDATA | title)*, in no model.
class EddMgrAddTest : public EddMgrTest {
 protected:
  // The tree is not built yet, so br becomes part of it and stands at path {2}. The element p is
  // defined but put in no model, which gives the cases an element that exists by name without a
  // place.
  EddMgrAddTest() {
    br = m.Element("br", MkContentType::kEmpty);
    doc->AddContentToken(MkOccurrence::kOptional, br->GetElementId());
    p = m.Element("p", MkContentType::kMixed, MkConnector::kChoice, {Star(title)});
  }
  // Connected, with the dialog open and the node at `path` current (none for a null path).
  FakeElementDialog* Open(const std::vector<std::int32_t>* path) {
    // Connecting makes the root current, so the wanted node is set afterwards, and on the context
    // directly. A null path sets no node at all, whereas an empty path leads to the root.
    Connected();
    manager->Machine(MkEddCmd::kCreateEl);
    MkEddData* node = nullptr;
    if (path) {
      MkOwner<MkIList> steps = MkMake<MkIList>();
      for (std::int32_t step : *path) steps->AppendNumber(step);
      node = m.model->NodeAtPath(steps.get());
    }
    manager->GetActiveContext()->Set(node, nullptr, 0, nullptr);
    return dialogs.element;
  }
  // Gives null for a name that has no element; the refusal cases depend on that.
  MkElement* Named(const std::string& name) {
    MkHandle handle(name.c_str());
    return m.model->ElementByName(&handle);
  }

  syntaxtest::ProgramResources resources;
  EddMgrDialogs dialogs;
  MkElement* br;
  MkElement* p;
};

// One addition through the dialog: where the current node is, what the dialog holds and what must
// come of it. An empty parent marks a refused addition.
struct AddCase {
  const char* what;
  std::vector<std::int32_t> current;  // the path of the current node
  // Needed beside the path because an empty path already means the root.
  bool noCurrent;
  std::int32_t command;
  std::string name;
  std::int32_t type;
  // What follows: a beep, a message holding the text, and the element whose model gains the
  // name (empty: none is made, or the name is not added anywhere new).
  bool beeps;
  std::string message;
  std::string parent;
};

using namespace MkEddCmd;
using MkContentType::kEmpty;
using MkContentType::kPCData;
// Paths refer to doc (sec+, br?): {1} is sec, {1, 1} is title and {2} is the EMPTY br. Before and
// after add to the parent's model, so para after title lands in sec. In "other type" the message
// appears and title is still added to doc, with its old type. The root has no parent to take a
// sibling, so those two cases beep.
const AddCase kAddCases[] = {
    {"child of the root", {}, false, kNlAddChild, "note", kPCData, false, "", "doc"},
    {"child of a leaf", {1, 1}, false, kNlAddChild, "em", kPCData, false, "", "title"},
    {"before a child", {1}, false, kNlAddBefore, "intro", kPCData, false, "", "doc"},
    {"after a grandchild", {1, 1}, false, kNlAddAfter, "para", kPCData, false, "", "sec"},
    {"before the root", {}, false, kNlAddBefore, "intro", kPCData, true, "", ""},
    {"after the root", {}, false, kNlAddAfter, "intro", kPCData, true, "", ""},
    {"child of EMPTY", {2}, false, kNlAddChild, "em", kPCData, true, "", ""},
    {"no current node", {}, true, kNlAddChild, "note", kPCData, true, "", ""},
    {"no name", {}, false, kNlAddChild, "", kPCData, true, "", ""},
    {"a bad name", {}, false, kNlAddChild, "1st", kPCData, true, "not a valid name", ""},
    {"same type", {}, false, kNlAddChild, "title", kPCData, false, "", "doc"},
    {"other type", {}, false, kNlAddChild, "title", kEmpty, false, "May not redefine", "doc"},
    {"#PCDATA for mixed", {}, false, kNlAddChild, "p", kPCData, false, "", "doc"},
    {"insert as a child", {}, false, kNlAddChildInsert, "note", kPCData, false, "", "doc"},
    {"insert after", {1, 1}, false, kNlAddAfterInsert, "para", kPCData, false, "", "sec"},
    {"insert into EMPTY", {2}, false, kNlAddChildInsert, "em", kPCData, true, "", ""},
    {"insert with no current", {}, true, kNlAddBeforeInsert, "note", kPCData, true, "", ""},
};

class EddMgrAddCaseTest : public EddMgrAddTest, public ::testing::WithParamInterface<AddCase> {};

// Runs one row and splits on its parent. A refused addition must leave the named element as it was
// and place nothing; a successful one must be found in the parent's model, with the right type and
// the right word to the edit manager.
TEST_P(EddMgrAddCaseTest, ModelMessageBeepAndPlace) {
  const AddCase& c = GetParam();
  FakeElementDialog* dialog = Open(c.noCurrent ? nullptr : &c.current);
  ASSERT_NE(dialog, nullptr);
  MkElement* before = Named(c.name);
  // The type is read before the command, so an element that already exists and was redefined would
  // be noticed. The 777 is never compared, since a new element is checked against the chosen type.
  std::int32_t typeBefore = before ? before->GetContentType() : 777;
  dialog->name = c.name;
  dialog->type = c.type;
  if (!c.message.empty()) script.ExpectMessage(c.message);
  Edit()->commands.clear();
  const int beeps = script.Beeps();

  manager->Machine(c.command);

  // Compared both ways: a missing beep on a refusal fails, and so does a beep on a successful
  // addition, even one that also shows a message.
  EXPECT_EQ(script.Beeps() > beeps, c.beeps);
  EXPECT_EQ(script.Verify(), "");
  MkElement* element = Named(c.name);
  // For a new name both sides are null; for one that existed it must still be the same object.
  if (c.parent.empty()) {
    // Nothing was made.
    EXPECT_EQ(element, before);
    EXPECT_TRUE(Edit()->placed.empty());
    return;
  }
  ASSERT_NE(element, nullptr);
  // An element that existed keeps its type; a new one takes the chosen type.
  EXPECT_EQ(element->GetContentType(), before ? typeBefore : c.type);
  MkEddData* parent = vcast<MkEddData>(m.model->GetTreeRoot()->FindByElementId(Named(c.parent)->GetElementId()));
  ASSERT_NE(parent, nullptr);
  // The element is looked for within the parent's model and not in the whole tree. An element such
  // as title already occurs under sec, and finding it there would prove nothing about doc.
  MkEddData* place = vcast<MkEddData>(parent->FindElementInModel(element->GetElementId(), 0, 1, 1));
  EXPECT_NE(place, nullptr);
  // The element list's notification goes off once and on once, in that order. Left off, the
  // dialog's list would stay silent after the addition.
  EXPECT_EQ(dialog->notify, (std::vector<std::int32_t>{0, 1}));
  const bool inserts = c.command == kNlAddChildInsert || c.command == kNlAddBeforeInsert ||
                       c.command == kNlAddAfterInsert;
  // Inserting is adding plus a command to the edit manager that carries the new node. A plain
  // addition must not name a place.
  if (inserts) {
    EXPECT_EQ(Edit()->commands, std::vector<std::int32_t>{c.command});
    ASSERT_EQ(Edit()->placed.size(), 1u);
    EXPECT_EQ(Edit()->placed[0], place);
  } else {
    EXPECT_TRUE(Edit()->placed.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EddMgrAddCaseTest, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<AddCase>& info) {
                           // Test names may not hold blanks or punctuation, so these are dropped:
                           // "#PCDATA for mixed" becomes PCDATAformixed. Two descriptions that
                           // differ only in such characters would collide.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A document read without a syntax (a stored binary one) checks names by XML's rules instead of
// refusing every name.
TEST_F(EddMgrAddTest, WithoutADocumentSyntaxNamesAreCheckedAsXML) {
  // Takes the syntax away before the dialog opens. A good and a bad name are then tried, since
  // accepting everything would pass the first half alone.
  controller.syntaxMgr.SetDocSyntax(nullptr);
  const std::vector<std::int32_t> root;
  FakeElementDialog* dialog = Open(&root);
  dialog->name = "note";
  manager->Machine(kNlAddChild);
  EXPECT_NE(Named("note"), nullptr);
  dialog->name = "1st";
  script.ExpectMessage("not a valid name");
  manager->Machine(kNlAddChild);
  EXPECT_EQ(Named("1st"), nullptr);
  EXPECT_EQ(script.Verify(), "");
}

// The token counts show where the addition went: doc gains exactly one and sec, which lies within
// it, none.
TEST_F(EddMgrAddTest, ADeclaredModelGainsAChildWithoutChangingItsOtherElements) {
  const std::vector<std::int32_t> root;
  FakeElementDialog* dialog = Open(&root);
  dialog->name = "note";
  dialog->connector = MkConnector::kSequence;
  std::int32_t secTokens = sec->CountContentTokens();
  std::int32_t docTokens = doc->CountContentTokens();
  manager->Machine(kNlAddChild);
  EXPECT_EQ(sec->CountContentTokens(), secTokens);
  EXPECT_EQ(doc->CountContentTokens(), docTokens + 1);
}

// Cancel closes the dialog without ending it. The next kCreateEl reuses the same object, and
// raising comes only with that second showing, hence 2 shown but 1 raised.
TEST_F(EddMgrAddTest, TheDialogIsMadeOnceOverTheNamedElementsAndShownAgain) {
  FakeElementDialog* dialog = Open(nullptr);
  EXPECT_EQ(dialog->elements, m.model->GetNamedElements());
  EXPECT_EQ(dialog->shown, 1);
  manager->Machine(kNlCancel);
  EXPECT_EQ(dialog->closed, 1);
  manager->Machine(kCreateEl);
  EXPECT_EQ(dialogs.element, dialog);
  EXPECT_EQ(dialog->shown, 2);
  EXPECT_EQ(dialog->raised, 1);
}

// Starts without a root, where kNlAddBefore needs no current node and its element becomes the
// root. Once book is the root and current, the same command is refused, because nothing can stand
// beside the root.
TEST_F(EddMgrAddTest, TheFirstElementOfAnEmptyDTDBecomesTheCurrentRoot) {
  Make();
  manager->CreateEditMgr(&data);
  manager->Machine(kParseComplete);  // no root: the dialog opens
  FakeElementDialog* dialog = dialogs.element;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(shell.target, manager);
  // The first-time set is spent before the root exists.
  manager->GetActiveContext()->SetDefinitionOnce(nullptr, nullptr);
  dialog->name = "book";
  Edit()->commands.clear();

  manager->Machine(kNlAddBefore);

  ASSERT_NE(manager->GetRootNode(), nullptr);
  EXPECT_EQ(FakeElementDialog::Text(manager->GetRootNode()->GetName()), "book");
  EXPECT_EQ(manager->GetCurrentNode(), manager->GetRootNode());
  EXPECT_EQ(dialog->labels, 1);
  EXPECT_EQ(Edit()->commands, std::vector<std::int32_t>{MkEddMgr::kEditRootMade});
  // A second element with no root to stand by is refused.
  dialog->name = "other";
  const int beeps = script.Beeps();
  manager->Machine(kNlAddBefore);
  EXPECT_GT(script.Beeps(), beeps);
}

// Covers the way from one manager to the next: applying in the first changes its mode, tells its
// own dialog and reaches the second manager through the shared definitions, which must not open a
// dialog in response.
TEST_F(EddMgrAddTest, AliasesOpenOnceApplyAndReachTheOtherManagersDialogs) {
  Connected();
  manager->Machine(kCreateAlias);
  FakeAliasDialog* dialog = dialogs.alias;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialogs.elements, m.model->GetNamedElements());
  EXPECT_EQ(shell.target, manager);
  manager->Machine(kCreateAlias);
  EXPECT_EQ(dialogs.alias, dialog);
  EXPECT_EQ(dialog->notified, std::vector<std::int32_t>{kCreateAlias});

  // A second manager of the same definitions, without a dialog of its own.
  Recording* second = new Recording(&controller, kFileRef, &data);
  second->Machine(kParseComplete);
  // Forgets the first dialog, so that any dialog made from here on would show as a non-null
  // pointer. The first one is still reached through the local variable.
  dialogs.alias = nullptr;
  // Set to 0 so that the 1 afterwards can come from kUaApply alone.
  manager->SetAliasMode(0);
  manager->Machine(kUaApply);
  EXPECT_EQ(manager->GetAliasMode(), 1);
  EXPECT_EQ(dialog->notified, (std::vector<std::int32_t>{kCreateAlias, kUaApply}));
  // The other manager heard 1352 and opened nothing.
  EXPECT_EQ(second->seen.back(), kCreateAlias);
  EXPECT_EQ(dialogs.alias, nullptr);
  EXPECT_EQ(second->GetAliasDialog(), nullptr);
  second->Dispose(0);
}

TEST_F(EddMgrAddTest, TheOpenDialogsFollowTheCurrentNode) {
  Connected();
  manager->Machine(kCreateEl);
  manager->Machine(kCreateAlias);
  FakeElementDialog* element = dialogs.element;
  FakeAliasDialog* alias = dialogs.alias;
  ASSERT_TRUE(element && alias);
  // Opening the dialogs may already have updated the buttons, so the check is for an increase over
  // this number.
  const int buttons = element->buttons;
  manager->SetCurrentNode(m.Node({1, 1}));
  EXPECT_EQ(alias->shownNode, m.Node({1, 1}));
  EXPECT_GT(element->buttons, buttons);
}

TEST_F(EddMgrAddTest, WithoutAStyleMatchTableANodeHasItsOwnDefaultStyle) {
  Connected();
  // Hides the fixture's member of the same name: this is the node of title in the tree, not the
  // element.
  MkEddData* title = m.Node({1, 1});
  EXPECT_EQ(manager->StyleForNode(title), title->GetStyle());
  EXPECT_EQ(manager->StyleForNode(nullptr), nullptr);
  EXPECT_EQ(manager->InheritedStyle(title), nullptr);
  EXPECT_EQ(manager->StyleForElement(title->GetElementId()), nullptr);
}

// The title handle lives on the stack, so the manager may pass it to its dialogs but must not take
// or empty it; the last two checks look at the caller's handle.
TEST_F(EddMgrAddTest, ANewTitleReachesTheOpenDialogsAndStaysItsOwners) {
  Open(nullptr);
  MkHandle title("Report");
  manager->SetTitle(&title);
  EXPECT_EQ(dialogs.element->title, "Report");
  ASSERT_NE(title.GetText(), nullptr);
  EXPECT_EQ(*title.GetText(), "Report");
}

TEST_F(EddMgrAddTest, TheNavigatorMovesTheManagersCurrentNode) {
  Connected();
  manager->Machine(kNavigateDown);
  EXPECT_EQ(manager->GetCurrentNode(), m.Node({1}));
  const auto before = manager->seen.size();
  manager->Machine(kNavigateLeft);  // nothing before the first child
  EXPECT_EQ(manager->GetCurrentNode(), m.Node({1}));
  EXPECT_EQ(manager->seen.back(), kRefused);
  // Two more commands were seen: kNavigateLeft itself and the kRefused that the manager was sent
  // because there is nothing to the left.
  EXPECT_EQ(manager->seen.size(), before + 2);
}

// ---- the definition window -------------------------------------------------------------------

FakeClump* ViewIn(MkEddMgr* manager, MkEddData* node) {
  // A null node gives null. The cast relies on the views in these tests all being FakeClumps.
  return static_cast<FakeClump*>(node ? node->ClumpFor(manager) : nullptr);
}

// Counts the node's clients of the diagram kind. One live view gives 1, and an old view left
// registered after a rebuild would make it 2. A node that has no client list counts 0.
std::int32_t DiagramClients(MkEddData* node) {
  std::int32_t count = 0;
  MkIListExt* clients = node->GetClients();
  for (std::int32_t p = 1; clients && p <= clients->Count(); ++p)
    if (clients->NumberAt(p) == MkEddData::kClumpKind) ++count;
  return count;
}

// The current node is set before the window exists, so the window has to catch up by opening the
// views down to title and selecting that one. Later changes then reach the open window through the
// context.
TEST_F(EddMgrAddTest, ShowingTheDefinitionsOpensTheWindowOnceAndSelectsTheCurrentView) {
  Connected();
  manager->SetCurrentNode(m.Node({1, 1}));
  manager->Machine(kShowDTD);
  FakeDefinitionWindow* window = dialogs.window;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->roots, std::vector<MkEddData*>{m.model->GetTreeRoot()});
  EXPECT_EQ(window->flip, 1);
  EXPECT_EQ(window->link, 1);
  // title lay below the views built at first: they were opened along its path.
  FakeClump* view = ViewIn(manager, m.Node({1, 1}));
  ASSERT_NE(view, nullptr);
  // Exactly one selection: the view is made and selected once, with no command before it.
  EXPECT_EQ(view->commands, std::vector<std::int32_t>{MkDiagramCmd::kSelectNode});
  ASSERT_FALSE(window->paths.empty());
  EXPECT_EQ(window->paths.back().first, m.Node({1, 1}));

  // Shown again, not made again; the current view follows the context.
  manager->Machine(kShowDefinitions);
  EXPECT_EQ(dialogs.window, window);
  EXPECT_EQ(window->roots.size(), 1u);
  EXPECT_EQ(window->shown, 2);
  manager->SetCurrentNode(m.Node({1}));
  EXPECT_EQ(ViewIn(manager, m.Node({1}))->commands.back(), MkDiagramCmd::kSelectNode);
  EXPECT_EQ(window->revealed, ViewIn(manager, m.Node({1})));
}

// The window can exist without a diagram. Adding the first element then has to build the diagram,
// make the root current and select its view without another kShowDTD.
TEST_F(EddMgrAddTest, WithoutARootTheWindowOpensEmptyAndTheFirstElementFillsIt) {
  Make();
  manager->CreateEditMgr(&data);
  manager->Machine(kParseComplete);
  FakeElementDialog* dialog = dialogs.element;
  ASSERT_NE(dialog, nullptr);
  manager->Machine(kShowDTD);
  FakeDefinitionWindow* window = dialogs.window;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->roots.empty()) << "no diagram without a root";
  EXPECT_EQ(manager->GetDiagramRoot(), nullptr);

  dialog->name = "book";
  manager->Machine(kNlAddBefore);
  MkEddData* root = manager->GetRootNode();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(manager->GetDiagramRoot(), nullptr);
  EXPECT_EQ(manager->GetDiagramRoot()->GetModel(), root);
  EXPECT_EQ(manager->GetCurrentNode(), root);
  EXPECT_EQ(ViewIn(manager, root)->commands.back(), MkDiagramCmd::kSelectNode);
}

// Adding an element changes the tree while the window is open, so the diagram is rebuilt. The test
// counts views and registrations to show that the old ones are gone, then sends node commands to
// see that they reach the new ones.
TEST_F(EddMgrAddTest, ARebuildLeavesNoOldViewAnsweringForItsNode) {
  const std::vector<std::int32_t> root;
  FakeElementDialog* dialog = Open(&root);
  // The count is static, so views are measured against its value at this point.
  const int before = FakeClump::live;
  manager->Machine(kShowDTD);
  FakeDefinitionWindow* window = dialogs.window;
  MkEddData* section = m.Node({1});
  ASSERT_NE(ViewIn(manager, section), nullptr);
  const int views = FakeClump::live - before;

  dialog->name = "note";
  dialog->connector = MkConnector::kSequence;
  manager->Machine(kNlAddChild);
  EXPECT_EQ(window->roots.size(), 3u) << "taken down, then made anew";
  EXPECT_EQ(window->roots[1], nullptr);
  EXPECT_EQ(DiagramClients(m.model->GetTreeRoot()), 1);
  EXPECT_EQ(DiagramClients(m.Node({1})), 1);
  // Counts a view and everything below it. It is a std::function because a lambda has no name to
  // call itself by. If the total equals the number of live views, none exists outside the current
  // diagram.
  std::function<int(MkVControl*)> count = [&](MkVControl* v) {
    int n = 1;
    for (std::int32_t p = 1; p <= v->SubControlCount(); ++p) n += count(v->SubControlAt(p));
    return n;
  };
  EXPECT_EQ(FakeClump::live - before, count(manager->GetDiagramRoot())) << "the old views are gone";
  EXPECT_GT(FakeClump::live - before, views);
  EXPECT_EQ(ViewIn(manager, m.Node({1}))->GetParentControl(), manager->GetDiagramRoot());

  // The node commands reach the new views.
  manager->SetCurrentNode(m.Node({1}));
  manager->Machine(kExpand);
  EXPECT_EQ(ViewIn(manager, m.Node({1}))->commands.back(), kExpand);
  manager->Machine(kRebuildDiagram);
  EXPECT_EQ(DiagramClients(m.Node({1})), 1);
  manager->Machine(kCollapse);
  EXPECT_EQ(ViewIn(manager, m.Node({1}))->commands.back(), kCollapse);
  manager->Machine(kRootView1212);
  EXPECT_EQ(static_cast<FakeClump*>(manager->GetDiagramRoot())->commands.back(), kRootView1212);
}

// Picks the same node twice. Unlinked, only the alias dialog and the path line follow and the
// current node stays at the root; linked, the pick also moves the current node, which selects its
// view.
TEST_F(EddMgrAddTest, APickMovesTheCurrentNodeOnlyWhenLinked) {
  Connected();
  manager->Machine(kCreateAlias);
  manager->Machine(kShowDTD);
  FakeDefinitionWindow* window = dialogs.window;
  MkEddData* root = m.model->GetTreeRoot();
  MkEddData* section = m.Node({1});

  manager->Machine(kToggleLink);
  EXPECT_EQ(manager->GetLinkMode(), 0);
  EXPECT_EQ(window->link, 0);
  manager->SelectNode(section);
  EXPECT_EQ(manager->GetCurrentNode(), root) << "link mode 0 leaves the current node";
  EXPECT_EQ(dialogs.alias->shownNode, section);
  EXPECT_EQ(window->paths.back(), std::make_pair(section, false));

  manager->Machine(kToggleLink);
  EXPECT_EQ(window->link, 1);
  manager->SelectNode(section);
  EXPECT_EQ(manager->GetCurrentNode(), section);
  EXPECT_EQ(ViewIn(manager, section)->commands.back(), MkDiagramCmd::kSelectNode);
}

TEST_F(EddMgrAddTest, FlipTurnsTheViewsAndTwiceRestoresTheOrientation) {
  Connected();
  manager->Machine(kShowDTD);
  FakeDefinitionWindow* window = dialogs.window;
  auto* rootView = static_cast<FakeClump*>(manager->GetDiagramRoot());
  manager->Machine(kFlip);
  EXPECT_EQ(manager->GetFlip(), 0);
  EXPECT_EQ(window->flip, 0);
  // The turn may be followed by a new selection, so either may be the last command; the next check
  // demands that the turn did arrive.
  EXPECT_EQ(rootView->commands.back() == kDocument1298 || rootView->commands.back() == MkDiagramCmd::kSelectNode, true);
  EXPECT_NE(std::find(rootView->commands.begin(), rootView->commands.end(), kDocument1298), rootView->commands.end());
  EXPECT_EQ(ViewIn(manager, m.Node({1}))->commands.front(), kDocument1298) << "the whole tree turns";
  manager->Machine(kFlip);
  EXPECT_EQ(manager->GetFlip(), 1);
  EXPECT_EQ(window->flip, 1);
}

// Two separate gaps: first no window, then a window with no current node. In both the commands
// must pass silently, without making a window or views and without the beep other refused commands
// give.
TEST_F(EddMgrAddTest, TheNodeCommandsWithoutACurrentNodeOrWindowDoNothing) {
  Connected();
  manager->Machine(kExpand);  // no window
  manager->Machine(kRootView1212);
  manager->Machine(kRebuildDiagram);
  EXPECT_EQ(dialogs.window, nullptr);
  manager->Machine(kShowDTD);
  manager->GetActiveContext()->Set(nullptr, nullptr, 0, nullptr);
  const auto views = FakeClump::live;
  manager->Machine(kExpand);
  EXPECT_EQ(FakeClump::live, views);
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(EddMgrAddTest, TheCommentPagesShowTheNamedElementAndTheDoctypeComment) {
  Connected();
  MkEddData* group = m.Node({1, 1});
  manager->SetCurrentNode(group);
  manager->Machine(kElementComment);
  ASSERT_NE(dialogs.elementPage, nullptr);
  // A comment belongs to a named element. If the current node has no name of its own, the page has
  // to show the named node around it.
  EXPECT_EQ(dialogs.elementPage->object, group->IsNamed() ? group : group->EnclosingNamedNode());
  EXPECT_EQ(dialogs.elementPage->shown, 1);
  manager->Machine(kElementComment);
  EXPECT_EQ(dialogs.elementPage->shown, 2);
  // The page follows the current node.
  manager->SetCurrentNode(m.Node({1}));
  EXPECT_EQ(dialogs.elementPage->object, m.Node({1}));
  EXPECT_GT(dialogs.elementPage->redraws, 0);

  // The stored text separates its lines with a carriage return, and the page must get a newline in
  // its place: "line one\rline two" arrives as "line one\nline two".
  m.model->SetDoctypeText(MkMake<MkHandle>("line one\rline two"));
  manager->Machine(kDoctypeComment);
  ASSERT_NE(dialogs.doctypePage, nullptr);
  EXPECT_EQ(dialogs.doctypePage->text, "line one\nline two");
  // The doctype comment belongs to no node, so its page is made with null.
  EXPECT_EQ(dialogs.doctypePage->object, nullptr);
}

}  // namespace
